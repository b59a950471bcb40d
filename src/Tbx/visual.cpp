#include "Tbx/visual.h"

#include <QCheckBox>
#include <QTimer>
#include <array>

#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/color_chooser.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/place.h"
#include "Tbx/widgets/separator_line.h"
#include "Tbx/widgets/step_spin_box.h"
#include "channel/messages.h"
#include "velmo_application.h"

namespace velmo {

namespace {

constexpr int kTimerInterval = 250;

}  // namespace

TfVisual::TfVisual(QWidget* toolbar)
    : ToolWindow(QStringLiteral("Визуальные настройки"), QSize(184, 195), toolbar) {
    Place(new CaptionLabel(QStringLiteral("Цвет рассеивания"), this), QStringLiteral("lbDiffuse"),
          8, 8, 120, 16);
    stDiffuse_ = Place(new ColorSwatch(this), QStringLiteral("stDiffuse"), 136, 8, 41, 17);
    Place(new CaptionLabel(QStringLiteral("Цвет окружения"), this), QStringLiteral("lbAmbience"), 8,
          32, 120, 16);
    stAmbience_ = Place(new ColorSwatch(this), QStringLiteral("stAmbience"), 135, 32, 41, 17);
    Place(new CaptionLabel(QStringLiteral("Цвет отражения"), this), QStringLiteral("lbSpecular"), 8,
          56, 120, 16);
    stSpecular_ = Place(new ColorSwatch(this), QStringLiteral("stSpecular"), 135, 56, 41, 17);
    Place(new CaptionLabel(QStringLiteral("Цвет эмиссии"), this), QStringLiteral("lbEmissive"), 8,
          80, 121, 16);
    stEmissive_ = Place(new ColorSwatch(this), QStringLiteral("stEmissive"), 135, 80, 41, 17);
    Place(new SeparatorLine(this), QStringLiteral("bvSlash"), 0, 100, 185, 2);
    Place(new CaptionLabel(QStringLiteral("Сила отражения"), this),
          QStringLiteral("lbSpecularPower"), 8, 106, 121, 16);
    seSpecularPower_ = Place(new StepSpinBox(0, 999, 10, 0, this),
                             QStringLiteral("seSpecularPower"), 128, 104, 49, 22);
    Place(new CaptionLabel(QStringLiteral("Сглаживание"), this), QStringLiteral("lbSmoothing"), 8,
          130, 121, 16);
    seSmoothing_ = Place(new StepSpinBox(0, 100, 2, 50, this), QStringLiteral("seSmoothing"), 127,
                         128, 49, 22);
    Place(new SeparatorLine(this), QStringLiteral("bvSlash2"), -1, 152, 185, 2);
    cbWireframe_ = Place(new QCheckBox(QStringLiteral("Каркасное отображение"), this),
                         QStringLiteral("cbWireframe"), 8, 160, 169, 17);
    cbLight_ = Place(new QCheckBox(QStringLiteral("Реакция на освещение"), this),
                     QStringLiteral("cbLight"), 8, 176, 169, 17);
    cdMain_ = new ColorChooser(this);
    cdMain_->setObjectName(QStringLiteral("cdMain"));
    tmMain_ = new QTimer(this);
    tmMain_->setObjectName(QStringLiteral("tmMain"));
    tmMain_->setInterval(kTimerInterval);

    setTabOrder(stDiffuse_, stAmbience_);
    setTabOrder(stAmbience_, stSpecular_);
    setTabOrder(stSpecular_, stEmissive_);
    setTabOrder(stEmissive_, seSpecularPower_);
    setTabOrder(seSpecularPower_, seSmoothing_);
    setTabOrder(seSmoothing_, cbWireframe_);
    setTabOrder(cbWireframe_, cbLight_);

    ConnectHandler(stDiffuse_, &ColorSwatch::clicked, this, &TfVisual::stDiffuseClick);
    ConnectHandler(stAmbience_, &ColorSwatch::clicked, this, &TfVisual::stAmbienceClick);
    ConnectHandler(stSpecular_, &ColorSwatch::clicked, this, &TfVisual::stSpecularClick);
    ConnectHandler(stEmissive_, &ColorSwatch::clicked, this, &TfVisual::stEmissiveClick);
    ConnectHandler(cdMain_, &ColorChooser::shown, this, &TfVisual::cdMainShow);
    ConnectHandler(tmMain_, &QTimer::timeout, this, &TfVisual::tmMainTimer);
    ConnectHandler(seSpecularPower_, &QSpinBox::valueChanged, this,
                   &TfVisual::seSpecularPowerChange);
    ConnectHandler(seSmoothing_, &QSpinBox::valueChanged, this, &TfVisual::seSmoothingChange);
    ConnectHandler(cbWireframe_, &QCheckBox::toggled, this, &TfVisual::cbWireframeClick);
    ConnectHandler(cbLight_, &QCheckBox::toggled, this, &TfVisual::cbLightClick);

    FormCreate();
    RunWhileShown(tmMain_);
}

void TfVisual::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    ColorTarget = mcNone;
}

ColorSwatch* TfVisual::Swatch(MaterialColorTarget target) const {
    const std::array<ColorSwatch*, mcNone> swatches = {stDiffuse_, stSpecular_, stAmbience_,
                                                       stEmissive_};
    return swatches.at(target);
}

void TfVisual::RunColorDialog() {
    // The result matters only through the held colour; the timer does the sending.
    if (const auto chosen = cdMain_->Run(Swatch(ColorTarget)->Color())) {
        HeldColor = *chosen;
    }
}

void TfVisual::stDiffuseClick() {
    ColorTarget = mcDiffuse;
    RunColorDialog();
}

void TfVisual::stAmbienceClick() {
    ColorTarget = mcAmbience;
    RunColorDialog();
}

void TfVisual::stSpecularClick() {
    ColorTarget = mcSpecular;
    RunColorDialog();
}

void TfVisual::stEmissiveClick() {
    ColorTarget = mcEmissive;
    RunColorDialog();
}

void TfVisual::cdMainShow() {
    // A cancel must leave the swatch's own colour to be sent.
    if (ColorTarget != mcNone) {
        HeldColor = Swatch(ColorTarget)->Color();
    }
}

void TfVisual::tmMainTimer() {
    // Minimised with the rest of the application still counts as showing.
    if (!isVisible() || ColorTarget == mcNone) {
        return;
    }
    Swatch(ColorTarget)->SetColor(HeldColor);
    store_->Write(ObjectColorMessage(MaterialColorProperty(ColorTarget), HeldColor));
}

void TfVisual::seSpecularPowerChange() {
    store_->Write(SpecularPowerMessage(seSpecularPower_->value()));
}

void TfVisual::seSmoothingChange() {
    store_->Write(SmoothingMessage(seSmoothing_->value()));
}

void TfVisual::cbWireframeClick() {
    store_->Write(WireframeMessage(cbWireframe_->isChecked()));
}

void TfVisual::cbLightClick() {
    store_->Write(LightResponseMessage(cbLight_->isChecked()));
}

}  // namespace velmo
