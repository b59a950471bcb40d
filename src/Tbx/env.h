// The environment dialog: colour and strength of the ambient light and the light source.
#pragma once

#include <memory>

#include "Tbx/colors.h"
#include "Tbx/dialog_targets.h"
#include "Tbx/repeated_message.h"
#include "Tbx/widgets/swatch_colors.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class StepSpinBox;

class TfEnv : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfEnv(QWidget* toolbar);

    void FormCreate();
    void stAmbientColorClick();
    void stLightColorClick();
    void cdMainShow();
    void tmMainTimer();
    void seAmbientPowerChange();
    void seLightPowerChange();

    // The swatch the colour dialog and the timer serve; never back to lcNone once clicked.
    LightColorTarget ColorTarget = lcNone;
    // The colour dialog's colour: set when its window comes up and by a confirmed choice.
    ColorValue HeldColor = clWhite;

  private:
    StepSpinBox* seAmbientPower_ = nullptr;
    StepSpinBox* seLightPower_ = nullptr;
    // stAmbientColor and stLightColor, in the order of the targets, with cdMain.
    SwatchColors colors_;
    std::unique_ptr<MailboxStore> store_;
    RepeatedMessage colorResend_;
};

}  // namespace velmo
