#include "Tbx/accessible_toolbar.h"

#include "Tbx/main.h"
#include "Tbx/slider_math.h"
#include "Tbx/widgets/accessible_controls.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"

namespace velmo {

namespace {

struct FixedName {
    const char* control;
    const char16_t* name;
};

// Controls without a hint, named in the hints' style.
constexpr FixedName kFixedNames[] = {
    {"lbLast", u"Перейти к предыдущему"}, {"lbNext", u"Перейти к следующему"},
    {"lbMaximize", u"Развернуть"},        {"lbSave", u"Сохранить"},
    {"lbFilename", u"Имя файла"},         {"imgSlider", u"Позиция"},
};

QWidget* Control(const TfTbx& toolbar, const char* name) {
    return toolbar.findChild<QWidget*>(QString::fromLatin1(name));
}

// The play button says what a click does: play while the play glyph shows, else pause.
QString PlayButtonName(const QString& caption) {
    return caption == QStringLiteral(";") ? QStringLiteral("Приостановить")
                                          : QStringLiteral("Воспроизвести");
}

}  // namespace

AccessibleToolbar::AccessibleToolbar(TfTbx& toolbar) : QObject(&toolbar), toolbar_(toolbar) {
    for (const FixedName& fixed : kFixedNames) {
        Control(toolbar_, fixed.control)->setAccessibleName(QString::fromUtf16(fixed.name));
    }
    MarkAsText(Control(toolbar_, "lbFilename"));
    SetTrack(Control(toolbar_, "imgSlider"), kSeekTrack.min, kSeekTrack.max);
    SetTrack(Control(toolbar_, "imgVolume"), kVolumeTrack.min, kVolumeTrack.max);
    Refresh();
}

void AccessibleToolbar::Refresh() {
    auto* play = toolbar_.findChild<GlyphLabel*>(QStringLiteral("lbPlay"));
    const QString playName = PlayButtonName(play->text());
    if (play->accessibleName() != playName) {
        play->setAccessibleName(playName);
    }
    SetChecked(Control(toolbar_, "lbRepeat"), toolbar_.State().RepeatOn);
    SetChecked(Control(toolbar_, "lbVolume"), toolbar_.State().Muted);
    for (auto [name, last] : {std::pair{"imgSlider", &seekLeft_}, {"imgVolume", &volumeLeft_}}) {
        QWidget* thumb = Control(toolbar_, name);
        if (thumb->x() != *last) {
            *last = thumb->x();
            NotifyValueChanged(thumb);
        }
    }
}

}  // namespace velmo
