#include "Tbx/dialogs/visual.h"

#include <QCheckBox>
#include <QTimer>

#include "Tbx/errors/error_sink.h"
#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/place.h"
#include "Tbx/widgets/separator_line.h"
#include "Tbx/widgets/step_spin_box.h"
#include "channel/messages.h"

namespace velmo {

namespace {

constexpr int kTimerInterval = 250;

std::string MaterialColorMessage(MaterialColorTarget target, ColorValue color) {
    return ObjectColorMessage(MaterialColorProperty(target), color);
}

}  // namespace

TfVisual::TfVisual(QWidget* toolbar, RepeatTurns& turns)
    : ToolWindow(tr("Визуальные настройки"), QSize(184, 195), toolbar),
      DialogColors(MaterialColorMessage, turns) {
    Place(new CaptionLabel(tr("Цвет рассеивания"), this), QStringLiteral("lbDiffuse"), 8, 8, 120,
          16);
    auto* stDiffuse = Place(new ColorSwatch(this), QStringLiteral("stDiffuse"), 136, 8, 41, 17);
    Place(new CaptionLabel(tr("Цвет окружения"), this), QStringLiteral("lbAmbience"), 8, 32, 120,
          16);
    auto* stAmbience = Place(new ColorSwatch(this), QStringLiteral("stAmbience"), 135, 32, 41, 17);
    Place(new CaptionLabel(tr("Цвет отражения"), this), QStringLiteral("lbSpecular"), 8, 56, 120,
          16);
    auto* stSpecular = Place(new ColorSwatch(this), QStringLiteral("stSpecular"), 135, 56, 41, 17);
    Place(new CaptionLabel(tr("Цвет эмиссии"), this), QStringLiteral("lbEmissive"), 8, 80, 121, 16);
    auto* stEmissive = Place(new ColorSwatch(this), QStringLiteral("stEmissive"), 135, 80, 41, 17);
    Place(new SeparatorLine(this), QStringLiteral("bvSlash"), 0, 100, 185, 2);
    Place(new CaptionLabel(tr("Сила отражения"), this), QStringLiteral("lbSpecularPower"), 8, 106,
          121, 16);
    seSpecularPower_ = Place(new StepSpinBox(0, 999, 10, 0, this),
                             QStringLiteral("seSpecularPower"), 128, 104, 49, 22);
    Place(new CaptionLabel(tr("Сглаживание"), this), QStringLiteral("lbSmoothing"), 8, 130, 121,
          16);
    seSmoothing_ = Place(new StepSpinBox(0, 100, 2, 50, this), QStringLiteral("seSmoothing"), 127,
                         128, 49, 22);
    Place(new SeparatorLine(this), QStringLiteral("bvSlash2"), -1, 152, 185, 2);
    cbWireframe_ = Place(new QCheckBox(tr("Каркасное отображение"), this),
                         QStringLiteral("cbWireframe"), 8, 160, 169, 17);
    cbLight_ = Place(new QCheckBox(tr("Реакция на освещение"), this), QStringLiteral("cbLight"), 8,
                     176, 169, 17);
    auto* tmMain = new QTimer(this);
    tmMain->setObjectName(QStringLiteral("tmMain"));
    tmMain->setInterval(kTimerInterval);
    ServeSwatches(this, &TfVisual::cdMainShow,
                  {{stDiffuse, &TfVisual::stDiffuseClick},
                   {stSpecular, &TfVisual::stSpecularClick},
                   {stAmbience, &TfVisual::stAmbienceClick},
                   {stEmissive, &TfVisual::stEmissiveClick}});

    setTabOrder(stDiffuse, stAmbience);
    setTabOrder(stAmbience, stSpecular);
    setTabOrder(stSpecular, stEmissive);
    setTabOrder(stEmissive, seSpecularPower_);
    setTabOrder(seSpecularPower_, seSmoothing_);
    setTabOrder(seSmoothing_, cbWireframe_);
    setTabOrder(cbWireframe_, cbLight_);

    ConnectHandler(tmMain, &QTimer::timeout, this, &TfVisual::tmMainTimer);
    ConnectHandler(seSpecularPower_, &QSpinBox::valueChanged, this,
                   &TfVisual::seSpecularPowerChange);
    ConnectHandler(seSmoothing_, &QSpinBox::valueChanged, this, &TfVisual::seSmoothingChange);
    ConnectHandler(cbWireframe_, &QCheckBox::toggled, this, &TfVisual::cbWireframeClick);
    ConnectHandler(cbLight_, &QCheckBox::toggled, this, &TfVisual::cbLightClick);

    FormCreate();
    RunWhileShown(tmMain);
}

void TfVisual::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    ColorTarget = mcNone;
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
