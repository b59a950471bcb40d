// The toolbar's part of a module switch: its controls while the old module is released, and
// the layout of the mode entered.
#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"
#include "Tbx/widgets/tool_window.h"

namespace velmo {

void TfTbx::SwitchBegins(ModuleMode entering) {
    if (entering != mm3D) {
        // Before the release: a colour repeat into the slot the old module has just emptied
        // would hold the switch up.
        HideToolWindows();
    }
    // Nothing the user does may write over the release message while the old module has not
    // taken it; the window still paints and moves.
    HoldInput();
}

void TfTbx::SwitchDone() {
    inputHold_->Release();
    ArrangeForMode(state_.ActiveMode);
}

void TfTbx::ReleaseOverdue() {
    // The user may open again, which starts the switch over.
    inputHold_->LetThrough(lbOpen_);
}

QList<QWidget*> TfTbx::MadeToolWindows() const {
    QList<QWidget*> made;
    for (ToolWindow* window : {toolWindows_.visual.Made(), toolWindows_.texture.Made(),
                               toolWindows_.fx.Made(), toolWindows_.env.Made()}) {
        if (window != nullptr) {
            made.append(window);
        }
    }
    return made;
}

void TfTbx::HideToolWindows() {
    // They speak to the 3D module only; hidden, their timers rest and write nothing.
    for (QWidget* window : MadeToolWindows()) {
        window->hide();
    }
}

void TfTbx::HoldInput() {
    const QList<QWidget*> toolWindows = MadeToolWindows();
    QSet<QWidget*> windows(toolWindows.begin(), toolWindows.end());
    windows.insert(this);
    inputHold_->Engage(windows, {imgBackground_, lbExit_, lbMinimize_});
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
        imgVolume_->setToolTip(tr("Громкость"));
        lbRepeat_->setEnabled(true);
        imgSlider_->show();
    }
    if (mode != mm3D) {
        HideToolWindows();
    }
    if (mode == mm3D) {
        imgVolume_->setEnabled(true);
        imgVolume_->setToolTip(tr("Приближение"));
        lbVolume_->hide();
        for (QWidget* control : strip) {
            control->show();
        }
    }
    UpdateShape();
}

}  // namespace velmo
