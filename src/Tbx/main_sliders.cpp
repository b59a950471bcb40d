// The seek thumb and the volume (or, in 3D mode, zoom) thumb.
#include "Tbx/main.h"
#include "Tbx/slider_math.h"
#include "Tbx/widgets/skin_image.h"
#include "channel/messages.h"

namespace velmo {

void TfTbx::imgSliderMouseDown() {
    state_.SeekDragging = true;
}

void TfTbx::imgSliderMouseMove(const QPoint& cursorOnScreen) {
    SetThumbLeft(imgSlider_, FollowCursor(imgSlider_->x(), state_.SeekDragging, cursorOnScreen.x(),
                                          mapToGlobal(QPoint(0, 0)).x(), kSeekTrack));
}

void TfTbx::imgSliderMouseUp() {
    state_.SeekDragging = false;
    const std::int64_t position = SeekPositionFromThumb(imgSlider_->x(), state_.MediaLength);
    store_->Write(PositionMessage(state_.ModuleTag, position));
}

void TfTbx::imgVolumeMouseDown() {
    state_.VolumeDragging = true;
}

void TfTbx::imgVolumeMouseMove(const QPoint& cursorOnScreen) {
    SetThumbLeft(imgVolume_,
                 FollowCursor(imgVolume_->x(), state_.VolumeDragging, cursorOnScreen.x(),
                              mapToGlobal(QPoint(0, 0)).x(), kVolumeTrack));
    const ModuleMode mode = state_.RequestedMode;
    if ((mode == mmVideo || mode == mmAudio) && !state_.Muted) {
        SetWaveVolume(HeardVolume());
    }
    if (mode == mm3D && state_.VolumeDragging) {
        store_->Write(FieldOfViewMessage(state_.ModuleTag, FieldOfViewFromThumb(imgVolume_->x())));
    }
}

void TfTbx::imgVolumeMouseUp() {
    state_.VolumeDragging = false;
}

void TfTbx::SetWaveVolume(std::uint32_t word) {
    waveOut_->SetVolume(word);
    volumeGiven_ = true;
}

std::uint32_t TfTbx::HeardVolume() const {
    return state_.Muted ? 0 : WaveVolumeFromThumb(imgVolume_->x());
}

void TfTbx::MediaReported() {
    // Until the volume is used, the first sound of a file is what would otherwise play at the
    // server's full volume while the thumb shows less; from here on new streams get the word.
    const ModuleMode mode = state_.ActiveMode;
    if (!volumeGiven_ && (mode == mmVideo || mode == mmAudio)) {
        SetWaveVolume(HeardVolume());
    }
}

}  // namespace velmo
