// The material dialog: the object's colours, specular power, smoothing, wireframe and lighting
// response.
#pragma once

#include <memory>

#include "Tbx/colors.h"
#include "Tbx/dialog_targets.h"
#include "Tbx/repeated_message.h"
#include "Tbx/widgets/swatch_colors.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

class QCheckBox;

namespace velmo {

class StepSpinBox;

class TfVisual : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfVisual(QWidget* toolbar);

    void FormCreate();
    void stDiffuseClick();
    void stAmbienceClick();
    void stSpecularClick();
    void stEmissiveClick();
    void cdMainShow();
    void tmMainTimer();
    void seSpecularPowerChange();
    void seSmoothingChange();
    void cbWireframeClick();
    void cbLightClick();

    // The swatch the colour dialog and the timer serve; never back to mcNone once clicked.
    MaterialColorTarget ColorTarget = mcNone;
    // The colour dialog's colour: set when its window comes up and by a confirmed choice.
    ColorValue HeldColor = clWhite;

  private:
    StepSpinBox* seSpecularPower_ = nullptr;
    StepSpinBox* seSmoothing_ = nullptr;
    QCheckBox* cbWireframe_ = nullptr;
    QCheckBox* cbLight_ = nullptr;
    // stDiffuse, stSpecular, stAmbience and stEmissive, in the order of the targets, with cdMain.
    SwatchColors colors_;
    std::unique_ptr<MailboxStore> store_;
    RepeatedMessage colorResend_;
};

}  // namespace velmo
