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
        waveOut_->SetVolume(WaveVolumeFromThumb(imgVolume_->x()));
    }
    if (mode == mm3D && state_.VolumeDragging) {
        store_->Write(FieldOfViewMessage(state_.ModuleTag, FieldOfViewFromThumb(imgVolume_->x())));
    }
}

void TfTbx::imgVolumeMouseUp() {
    state_.VolumeDragging = false;
}

}  // namespace velmo
