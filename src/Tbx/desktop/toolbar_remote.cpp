#include "Tbx/desktop/toolbar_remote.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "Tbx/desktop/dropped_file.h"
#include "Tbx/main.h"
#include "Tbx/slider_math.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"

namespace velmo {

namespace {

bool EnabledAndShowing(const QWidget* control) {
    return control != nullptr && control->isEnabled() && control->isVisibleTo(control->window());
}

}  // namespace

// The controls read on every tick are looked up once; the form made them all before.
ToolbarRemote::ToolbarRemote(TfTbx& toolbar)
    : toolbar_(toolbar),
      play_(Button("lbPlay")),
      open_(Button("lbOpen")),
      seek_(toolbar.findChild<SkinImage*>(QStringLiteral("imgSlider"))),
      volume_(toolbar.findChild<SkinImage*>(QStringLiteral("imgVolume"))) {}

bool ToolbarRemote::Usable(const QWidget* control) const {
    return EnabledAndShowing(control) && toolbar_.TakesInput(control);
}

GlyphLabel* ToolbarRemote::Button(const char* name) const {
    return toolbar_.findChild<GlyphLabel*>(QString::fromLatin1(name));
}

bool ToolbarRemote::CanClick(const char* button) const {
    return Usable(Button(button));
}

bool ToolbarRemote::CanPlay() const {
    return Usable(play_);
}

bool ToolbarRemote::Click(const char* button) {
    if (!CanClick(button)) {
        return false;
    }
    // The signal the mouse's release emits, so the click reaches the same connected handler.
    Q_EMIT Button(button)->clicked();
    return true;
}

bool ToolbarRemote::CanSeek() const {
    return Usable(seek_);
}

bool ToolbarRemote::CanChangeVolume() const {
    return Usable(volume_);
}

bool ToolbarRemote::StepSeek(int steps) {
    if (!CanSeek()) {
        return false;
    }
    DragSeekThumb(SeekThumbAfterSteps(seek_->x(), steps));
    return true;
}

bool ToolbarRemote::SeekTo(std::int64_t position) {
    const std::int32_t length = State().MediaLength;
    if (!CanSeek() || length <= 0) {
        return false;
    }
    DragSeekThumb(LeftForFraction(double(position) / length, kSeekTrack));
    return true;
}

bool ToolbarRemote::StepVolume(int steps) {
    if (!CanChangeVolume()) {
        return false;
    }
    DragVolumeThumb(VolumeThumbAfterSteps(volume_->x(), steps));
    return true;
}

bool ToolbarRemote::SetVolumeFraction(double fraction) {
    // A client's NaN or infinity names no place on the track.
    if (!std::isfinite(fraction) || !CanChangeVolume()) {
        return false;
    }
    DragVolumeThumb(LeftForFraction(fraction, kVolumeTrack));
    return true;
}

bool ToolbarRemote::Open(const QStringList& localPaths) {
    if (std::none_of(localPaths.begin(), localPaths.end(), IsRoutable)) {
        return false;
    }
    return toolbar_.OpenFiles(localPaths);
}

bool ToolbarRemote::CanGoNext() const {
    return Usable(open_) && toolbar_.Queue().CanGoNext();
}

bool ToolbarRemote::CanGoPrevious() const {
    return Usable(open_) && toolbar_.Queue().CanGoPrevious();
}

bool ToolbarRemote::NextFile() {
    return CanGoNext() && toolbar_.NextFile();
}

bool ToolbarRemote::PreviousFile() {
    return CanGoPrevious() && toolbar_.PreviousFile();
}

const ToolbarState& ToolbarRemote::State() const {
    return toolbar_.State();
}

std::int64_t ToolbarRemote::Position() const {
    const int left = ClampToTrack(seek_->x(), kSeekTrack);
    return SeekPositionFromThumb(left, State().MediaLength);
}

double ToolbarRemote::VolumeFraction() const {
    return TrackFraction(volume_->x(), kVolumeTrack);
}

QString ToolbarRemote::FileName() const {
    if (State().RequestedMode == mmNone) {
        return {};
    }
    return QFileInfo(QString::fromStdString(State().FilePath)).fileName();
}

// The cursor the thumb handlers read, put where the thumb's centre column must come.
QPoint ToolbarRemote::CursorFor(const SkinImage* thumb, int left, ThumbTrack track) const {
    const int windowLeft = toolbar_.mapToGlobal(QPoint(0, 0)).x();
    return {windowLeft + left + track.half, thumb->mapToGlobal(QPoint()).y()};
}

void ToolbarRemote::DragSeekThumb(int left) {
    const QPoint cursor = CursorFor(seek_, left, kSeekTrack);
    toolbar_.imgSliderMouseDown();
    toolbar_.imgSliderMouseMove(cursor);
    // A thumb a report put past the track is pulled back by the first move and follows the next.
    if (seek_->x() != left) {
        toolbar_.imgSliderMouseMove(cursor);
    }
    toolbar_.imgSliderMouseUp();
}

void ToolbarRemote::DragVolumeThumb(int left) {
    const QPoint cursor = CursorFor(volume_, left, kVolumeTrack);
    toolbar_.imgVolumeMouseDown();
    toolbar_.imgVolumeMouseMove(cursor);
    toolbar_.imgVolumeMouseUp();
}

}  // namespace velmo
