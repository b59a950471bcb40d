// The glyph buttons' click handlers.
#include "Tbx/label_layout.h"
#include "Tbx/main.h"
#include "Tbx/path_bytes.h"
#include "Tbx/slider_math.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/open_dialog.h"
#include "Tbx/widgets/skin_image.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/messages.h"

namespace velmo {

namespace {

void Show(MadeOnFirstUse<ToolWindow>& made) {
    if (ToolWindow* window = made.Get(); window != nullptr) {
        window->ShowAndRaise();
    }
}

}  // namespace

void TfTbx::lbPlayClick() {
    // In no mode with a file: its module has failed, and play starts one again with that file.
    if (state_.ActiveMode == mmNone && state_.RequestedMode == mmNone && !state_.FilePath.empty()) {
        odOpenCanClose(PathFromBytes(state_.FilePath));
        lbPlay_->setHint(tr("Приостановить"));
        return;
    }
    if (state_.PlayState == psPlaying) {
        state_.PlayState = psPaused;
        store_->Write(PauseMessage(state_.ModuleTag));
        lbPlay_->setHint(tr("Воспроизвести"));
    } else if (state_.PlayState == psPaused || state_.PlayState == psStopped) {
        state_.PlayState = psPlaying;
        store_->Write(PlayMessage(state_.ModuleTag));
        lbPlay_->setHint(tr("Приостановить"));
    }
}

void TfTbx::lbStopClick() {
    state_.PlayState = psStopped;
    store_->Write(StopMessage(state_.ModuleTag));
}

void TfTbx::lbRepeatClick() {
    state_.RepeatOn = !state_.RepeatOn;
    lbRepeat_->setHint(state_.RepeatOn ? tr("Отключить повторение") : tr("Включить повторение"));
    ShowRestingColor(lbRepeat_);
}

void TfTbx::lbVolumeClick() {
    state_.Muted = !state_.Muted;
    SetWaveVolume(HeardVolume());
    lbVolume_->setHint(state_.Muted ? tr("Включить звук") : tr("Отключить звук"));
    ShowRestingColor(lbVolume_);
}

void TfTbx::ShowRestingColor(GlyphLabel* button) {
    if (button->hovered()) {
        return;
    }
    for (const LabelSpec& definition : ToolbarLabels()) {
        if (button->objectName() == QLatin1String(definition.name)) {
            button->setColor(LeaveColorOf(definition, state_));
        }
    }
}

void TfTbx::lbOpenClick() {
    odOpen()->Run();
}

void TfTbx::lbVisualClick() {
    Show(toolWindows_.visual);
}
void TfTbx::lbTextureClick() {
    Show(toolWindows_.texture);
}
void TfTbx::lbFXClick() {
    Show(toolWindows_.fx);
}
void TfTbx::lbEnvClick() {
    Show(toolWindows_.env);
}

}  // namespace velmo
