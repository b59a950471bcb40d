#include "Tbx/env.h"

#include <QGroupBox>
#include <QTimer>

#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/color_chooser.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/place.h"
#include "Tbx/widgets/step_spin_box.h"
#include "channel/messages.h"
#include "velmo_application.h"

namespace velmo {

namespace {

constexpr int kTimerInterval = 250;

}  // namespace

TfEnv::TfEnv(QWidget* toolbar)
    : ToolWindow(QStringLiteral("Окружающая среда"), QSize(201, 158), toolbar) {
    auto* gbAmbient = Place(new QGroupBox(QStringLiteral("Равномерное освещение"), this),
                            QStringLiteral("gbAmbient"), 8, 0, 185, 73);
    Place(new CaptionLabel(QStringLiteral("Цвет освещения"), gbAmbient),
          QStringLiteral("lbAmbientColor"), 8, 16, 113, 16);
    stAmbientColor_ =
        Place(new ColorSwatch(gbAmbient), QStringLiteral("stAmbientColor"), 128, 16, 49, 17);
    Place(new CaptionLabel(QStringLiteral("Сила освещения"), gbAmbient),
          QStringLiteral("lbAmbientPower"), 8, 46, 113, 16);
    seAmbientPower_ = Place(new StepSpinBox(0, 100, 5, 0, gbAmbient),
                            QStringLiteral("seAmbientPower"), 128, 43, 49, 22);

    auto* gbLight = Place(new QGroupBox(QStringLiteral("Источник света"), this),
                          QStringLiteral("gbLight"), 8, 80, 185, 73);
    Place(new CaptionLabel(QStringLiteral("Цвет источника"), gbLight),
          QStringLiteral("lbLightColor"), 8, 16, 113, 16);
    stLightColor_ =
        Place(new ColorSwatch(gbLight), QStringLiteral("stLightColor"), 128, 16, 49, 17);
    Place(new CaptionLabel(QStringLiteral("Сила источника"), gbLight),
          QStringLiteral("lbLightPower"), 8, 46, 113, 16);
    seLightPower_ = Place(new StepSpinBox(0, 100, 4, 0, gbLight), QStringLiteral("seLightPower"),
                          128, 43, 49, 22);

    cdMain_ = new ColorChooser(this);
    cdMain_->setObjectName(QStringLiteral("cdMain"));
    tmMain_ = new QTimer(this);
    tmMain_->setObjectName(QStringLiteral("tmMain"));
    tmMain_->setInterval(kTimerInterval);

    setTabOrder(stAmbientColor_, seAmbientPower_);
    setTabOrder(seAmbientPower_, stLightColor_);
    setTabOrder(stLightColor_, seLightPower_);

    ConnectHandler(stAmbientColor_, &ColorSwatch::clicked, this, &TfEnv::stAmbientColorClick);
    ConnectHandler(stLightColor_, &ColorSwatch::clicked, this, &TfEnv::stLightColorClick);
    ConnectHandler(cdMain_, &ColorChooser::shown, this, &TfEnv::cdMainShow);
    ConnectHandler(tmMain_, &QTimer::timeout, this, &TfEnv::tmMainTimer);
    ConnectHandler(seAmbientPower_, &QSpinBox::valueChanged, this, &TfEnv::seAmbientPowerChange);
    ConnectHandler(seLightPower_, &QSpinBox::valueChanged, this, &TfEnv::seLightPowerChange);

    FormCreate();
    RunWhileShown(tmMain_);
}

void TfEnv::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    ColorTarget = lcNone;
}

ColorSwatch* TfEnv::Swatch(LightColorTarget target) const {
    return target == lcAmbient ? stAmbientColor_ : stLightColor_;
}

void TfEnv::RunColorDialog() {
    // The result matters only through the held colour; the timer does the sending.
    if (const auto chosen = cdMain_->Run(Swatch(ColorTarget)->Color())) {
        HeldColor = *chosen;
    }
}

void TfEnv::stAmbientColorClick() {
    ColorTarget = lcAmbient;
    RunColorDialog();
}

void TfEnv::stLightColorClick() {
    ColorTarget = lcLight;
    RunColorDialog();
}

void TfEnv::cdMainShow() {
    // A cancel must leave the swatch's own colour to be sent.
    if (ColorTarget != lcNone) {
        HeldColor = Swatch(ColorTarget)->Color();
    }
}

void TfEnv::tmMainTimer() {
    // Minimised with the rest of the application still counts as showing.
    if (!isVisible() || ColorTarget == lcNone) {
        return;
    }
    Swatch(ColorTarget)->SetColor(HeldColor);
    store_->Write(LightColorMessage(LightColorProperty(ColorTarget), HeldColor));
}

void TfEnv::seAmbientPowerChange() {
    store_->Write(AmbientPowerMessage(seAmbientPower_->value()));
}

void TfEnv::seLightPowerChange() {
    store_->Write(LightPowerMessage(seLightPower_->value()));
}

}  // namespace velmo
