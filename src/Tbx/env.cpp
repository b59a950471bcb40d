#include "Tbx/env.h"

#include <QGroupBox>
#include <QTimer>

#include "Tbx/error_sink.h"
#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/color_chooser.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/place.h"
#include "Tbx/widgets/step_spin_box.h"
#include "channel/messages.h"

namespace velmo {

namespace {

constexpr int kTimerInterval = 250;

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

TfEnv::TfEnv(QWidget* toolbar) : ToolWindow(tr("Окружающая среда"), QSize(201, 158), toolbar) {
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
    colors_ = SwatchColors(
        [this] {
            auto* cdMain = new ColorChooser(this);
            cdMain->setObjectName(QStringLiteral("cdMain"));
            ConnectHandler(cdMain, &ColorChooser::shown, this, &TfEnv::cdMainShow);
            return cdMain;
        },
        {ambient.color, light.color});

    setTabOrder(ambient.color, seAmbientPower_);
    setTabOrder(seAmbientPower_, light.color);
    setTabOrder(light.color, seLightPower_);

    ConnectHandler(ambient.color, &ColorSwatch::clicked, this, &TfEnv::stAmbientColorClick);
    ConnectHandler(light.color, &ColorSwatch::clicked, this, &TfEnv::stLightColorClick);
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

void TfEnv::stAmbientColorClick() {
    ColorTarget = lcAmbient;
    colors_.Choose(ColorTarget, HeldColor);
}

void TfEnv::stLightColorClick() {
    ColorTarget = lcLight;
    colors_.Choose(ColorTarget, HeldColor);
}

void TfEnv::cdMainShow() {
    colors_.Hold(ColorTarget, HeldColor);
}

void TfEnv::tmMainTimer() {
    // Minimised with the rest of the application still counts as showing.
    if (isVisible() && colors_.Paint(ColorTarget, HeldColor)) {
        colorResend_.Send(*store_, LightColorMessage(LightColorProperty(ColorTarget), HeldColor));
    }
}

void TfEnv::seAmbientPowerChange() {
    store_->Write(AmbientPowerMessage(seAmbientPower_->value()));
}

void TfEnv::seLightPowerChange() {
    store_->Write(LightPowerMessage(seLightPower_->value()));
}

}  // namespace velmo
