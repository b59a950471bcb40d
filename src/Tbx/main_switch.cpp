// The module switch, run by the control timer when an open asked for another mode.
#include "Tbx/main.h"
#include "Tbx/module_switch.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/messages.h"
#include "platform/module_start.h"

namespace velmo {

void TfTbx::SwitchModule() {
    for (const std::string& release : ReleaseMessagesFor(state_.ActiveMode)) {
        store_->Write(release);
    }
    // On this thread on purpose: no tick, click or dialog timer may overwrite the release
    // message while the old module has not taken it. After the bound the switch goes on as if
    // it had.
    WaitForEmptySlot(*store_, kReleaseWaitBound, kReleaseWaitPause);
    store_->Write(FileOpenMessage(state_.ModuleTag, state_.FilePath));
    const std::string folder = ModulesFolder(state_.AppDir);
    StartModuleIn(folder + ModuleExecutableFor(state_.RequestedMode, state_.ModuleTag), folder);
    state_.ActiveMode = state_.RequestedMode;
    ArrangeForMode(state_.ActiveMode);
}

void TfTbx::ArrangeForMode(ModuleMode mode) {
    for (GlyphLabel* label : {lbPlay_, lbStop_, lbVolume_, lbLast_, lbNext_, lbSave_, lbRepeat_}) {
        label->setEnabled(false);
    }
    lbFilename_->hide();
    imgFileName_->hide();
    imgSlider_->setEnabled(false);
    imgVolume_->setEnabled(false);
    lbVolume_->show();
    lbRepeat_->show();
    const std::initializer_list<QWidget*> strip = {img3D_, lbVisual_, lbTexture_, lbFX_, lbEnv_};
    for (QWidget* control : strip) {
        control->hide();
    }
    imgSlider_->hide();

    if (mode == mmVideo || mode == mmAudio || mode == mm3D) {
        lbPlay_->setEnabled(true);
        if (state_.PlayState == psPlaying) {
            lbPlay_->setText(QStringLiteral(";"));
        }
        lbStop_->setEnabled(true);
        lbVolume_->setEnabled(true);
    }
    if (mode == mmAudio) {
        imgFileName_->show();
        lbFilename_->show();
    }
    if (mode == mmVideo || mode == mmAudio) {
        imgSlider_->setEnabled(true);
        imgVolume_->setEnabled(true);
        imgVolume_->setToolTip(QStringLiteral("Громкость"));
        lbRepeat_->setEnabled(true);
        imgSlider_->show();
    }
    if (mode != mm3D) {
        // They speak to the 3D module only; hidden, their timers rest and write nothing.
        for (ToolWindow* window :
             {toolWindows_.visual, toolWindows_.texture, toolWindows_.fx, toolWindows_.env}) {
            if (window != nullptr) {
                window->hide();
            }
        }
    }
    if (mode == mm3D) {
        imgVolume_->setEnabled(true);
        imgVolume_->setToolTip(QStringLiteral("Приближение"));
        lbVolume_->hide();
        for (QWidget* control : strip) {
            control->show();
        }
    }
    UpdateShape();
}

}  // namespace velmo
