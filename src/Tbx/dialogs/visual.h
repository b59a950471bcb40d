// The material dialog: the object's colours, specular power, smoothing, wireframe and lighting
// response.
#pragma once

#include <memory>

#include "Tbx/dialogs/dialog_colors.h"
#include "Tbx/dialogs/dialog_targets.h"
#include "Tbx/dialogs/repeat_turns.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

class QCheckBox;

namespace velmo {

class StepSpinBox;

class TfVisual : public ToolWindow, public DialogColors<MaterialColorTarget, mcNone> {
    Q_OBJECT

  public:
    // turns: the line the toolbar keeps for its dialogs' repeated colours.
    TfVisual(QWidget* toolbar, RepeatTurns& turns);

    void FormCreate();
    void stDiffuseClick() { ChooseFor(mcDiffuse); }
    void stAmbienceClick() { ChooseFor(mcAmbience); }
    void stSpecularClick() { ChooseFor(mcSpecular); }
    void stEmissiveClick() { ChooseFor(mcEmissive); }
    void cdMainShow() { HoldChooserColor(); }
    void tmMainTimer() { RepeatHeldColor(*this, *store_); }
    void seSpecularPowerChange();
    void seSmoothingChange();
    void cbWireframeClick();
    void cbLightClick();

  private:
    StepSpinBox* seSpecularPower_ = nullptr;
    StepSpinBox* seSmoothing_ = nullptr;
    QCheckBox* cbWireframe_ = nullptr;
    QCheckBox* cbLight_ = nullptr;
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
