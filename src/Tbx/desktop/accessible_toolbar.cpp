#include "Tbx/desktop/accessible_toolbar.h"

#include <tuple>

#include "Tbx/main.h"
#include "Tbx/slider_math.h"
#include "Tbx/widgets/accessible_controls.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"

namespace velmo {

namespace {

struct FixedName {
    const char* control;
    const char* name;
};

// Controls without a hint, named in the hints' style.
constexpr FixedName kFixedNames[] = {
    {"lbLast", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Перейти к предыдущему")},
    {"lbNext", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Перейти к следующему")},
    {"lbMaximize", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Развернуть")},
    {"lbSave", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Сохранить")},
    {"lbFilename", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Имя файла")},
    {"imgSlider", QT_TRANSLATE_NOOP("velmo::AccessibleToolbar", "Позиция")},
};

QWidget* Control(const TfTbx& toolbar, const char* name) {
    return toolbar.findChild<QWidget*>(QString::fromLatin1(name));
}

// The play button says what a click does: play while the play glyph shows, else pause.
QString PlayButtonName(const QString& caption) {
    return caption == QStringLiteral(";") ? AccessibleToolbar::tr("Приостановить")
                                          : AccessibleToolbar::tr("Воспроизвести");
}

}  // namespace

AccessibleToolbar::AccessibleToolbar(TfTbx& toolbar)
    : QObject(&toolbar),
      toolbar_(toolbar),
      play_(toolbar.findChild<GlyphLabel*>(QStringLiteral("lbPlay"))),
      repeat_(Control(toolbar, "lbRepeat")),
      mute_(Control(toolbar, "lbVolume")),
      seek_(Control(toolbar, "imgSlider")),
      volume_(Control(toolbar, "imgVolume")) {
    for (const FixedName& fixed : kFixedNames) {
        Control(toolbar_, fixed.control)->setAccessibleName(tr(fixed.name));
    }
    MarkAsText(Control(toolbar_, "lbFilename"));
    SetTrack(seek_, kSeekTrack.min, kSeekTrack.max);
    SetTrack(volume_, kVolumeTrack.min, kVolumeTrack.max);
    AnnounceChanges();
}

void AccessibleToolbar::AnnounceChanges() {
    if (play_->text() != playCaption_ || playCaption_.isNull()) {
        playCaption_ = play_->text();
        play_->setAccessibleName(PlayButtonName(playCaption_));
    }
    for (auto [button, on, last] : {std::tuple{repeat_, toolbar_.State().RepeatOn, &repeatOn_},
                                    {mute_, toolbar_.State().Muted, &muted_}}) {
        if (int(on) != *last) {
            *last = int(on);
            SetChecked(button, on);
        }
    }
    for (auto [thumb, last] : {std::pair{seek_, &seekLeft_}, {volume_, &volumeLeft_}}) {
        if (thumb->x() != *last) {
            *last = thumb->x();
            NotifyValueChanged(thumb);
        }
    }
}

}  // namespace velmo
