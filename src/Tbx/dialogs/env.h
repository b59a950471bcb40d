// The environment dialog: colour and strength of the ambient light and the light source.
#pragma once

#include <memory>

#include "Tbx/dialogs/dialog_colors.h"
#include "Tbx/dialogs/dialog_targets.h"
#include "Tbx/dialogs/repeat_turns.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class StepSpinBox;

class TfEnv : public ToolWindow, public DialogColors<LightColorTarget, lcNone> {
    Q_OBJECT

  public:
    // turns: the line the toolbar keeps for its dialogs' repeated colours.
    TfEnv(QWidget* toolbar, RepeatTurns& turns);

    void FormCreate();
    void stAmbientColorClick() { ChooseFor(lcAmbient); }
    void stLightColorClick() { ChooseFor(lcLight); }
    void cdMainShow() { HoldChooserColor(); }
    void tmMainTimer() { RepeatHeldColor(*this, *store_); }
    void seAmbientPowerChange();
    void seLightPowerChange();

  private:
    StepSpinBox* seAmbientPower_ = nullptr;
    StepSpinBox* seLightPower_ = nullptr;
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
