#include "Tbx/dialogs/env.h"

#include <QGroupBox>
#include <QTimer>

#include "Tbx/errors/error_sink.h"
#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/place.h"
#include "Tbx/widgets/step_spin_box.h"
#include "channel/messages.h"

namespace velmo {

namespace {

constexpr int kTimerInterval = 250;

std::string LightColorMessageFor(LightColorTarget target, ColorValue color) {
    return LightColorMessage(LightColorProperty(target), color);
}

// One group box of the dialog: a light's colour swatch above its strength box.
struct LightGroup {
    const char16_t* name;  // "gb" and the name; the controls' with "Color" or "Power" after it
    // The Russian source texts of their translations.
    const char* title;
    const char* colorCaption;
    const char* powerCaption;
    int y;
    int powerStep;
};

struct LightControls {
    ColorSwatch* color;
    StepSpinBox* power;
};

LightControls PlaceGroup(QWidget* form, const LightGroup& group) {
    const QString name = QString::fromUtf16(group.name);
    auto* box = Place(new QGroupBox(TfEnv::tr(group.title), form), QStringLiteral("gb") + name, 8,
                      group.y, 185, 73);
    Place(new CaptionLabel(TfEnv::tr(group.colorCaption), box),
          QStringLiteral("lb%1Color").arg(name), 8, 16, 113, 16);
    auto* color =
        Place(new ColorSwatch(box), QStringLiteral("st%1Color").arg(name), 128, 16, 49, 17);
    Place(new CaptionLabel(TfEnv::tr(group.powerCaption), box),
          QStringLiteral("lb%1Power").arg(name), 8, 46, 113, 16);
    auto* power = Place(new StepSpinBox(0, 100, group.powerStep, 0, box),
                        QStringLiteral("se%1Power").arg(name), 128, 43, 49, 22);
    return {color, power};
}

}  // namespace

TfEnv::TfEnv(QWidget* toolbar, RepeatTurns& turns)
    : ToolWindow(tr("Окружающая среда"), QSize(201, 158), toolbar),
      DialogColors(LightColorMessageFor, turns) {
    const LightControls ambient =
        PlaceGroup(this, {u"Ambient", QT_TRANSLATE_NOOP("velmo::TfEnv", "Равномерное освещение"),
                          QT_TRANSLATE_NOOP("velmo::TfEnv", "Цвет освещения"),
                          QT_TRANSLATE_NOOP("velmo::TfEnv", "Сила освещения"), 0, 5});
    const LightControls light =
        PlaceGroup(this, {u"Light", QT_TRANSLATE_NOOP("velmo::TfEnv", "Источник света"),
                          QT_TRANSLATE_NOOP("velmo::TfEnv", "Цвет источника"),
                          QT_TRANSLATE_NOOP("velmo::TfEnv", "Сила источника"), 80, 4});
    seAmbientPower_ = ambient.power;
    seLightPower_ = light.power;

    auto* tmMain = new QTimer(this);
    tmMain->setObjectName(QStringLiteral("tmMain"));
    tmMain->setInterval(kTimerInterval);
    ServeSwatches(
        this, &TfEnv::cdMainShow,
        {{ambient.color, &TfEnv::stAmbientColorClick}, {light.color, &TfEnv::stLightColorClick}});

    setTabOrder(ambient.color, seAmbientPower_);
    setTabOrder(seAmbientPower_, light.color);
    setTabOrder(light.color, seLightPower_);

    ConnectHandler(tmMain, &QTimer::timeout, this, &TfEnv::tmMainTimer);
    ConnectHandler(seAmbientPower_, &QSpinBox::valueChanged, this, &TfEnv::seAmbientPowerChange);
    ConnectHandler(seLightPower_, &QSpinBox::valueChanged, this, &TfEnv::seLightPowerChange);

    FormCreate();
    RunWhileShown(tmMain);
}

void TfEnv::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    ColorTarget = lcNone;
}

void TfEnv::seAmbientPowerChange() {
    store_->Write(AmbientPowerMessage(seAmbientPower_->value()));
}

void TfEnv::seLightPowerChange() {
    store_->Write(LightPowerMessage(seLightPower_->value()));
}

}  // namespace velmo
