// Test steps for the toolbar's keys, wheel, drops and desktop controls: the layout a module
// switch leaves, and everything a user action can change, to compare two ways of acting.
#pragma once

#include <QWheelEvent>
#include <QWindow>

#include "support/toolbar_fixture.h"

namespace velmo::test {

// The controls as the switch to mode shows and enables them, with a file of that kind open.
inline void ShowModeLayout(ToolbarUnderTest& toolbar, ModuleMode mode, std::int32_t length = 5400) {
    const bool media = mode == mmVideo || mode == mmAudio;
    ToolbarState& state = toolbar.state();
    state.RequestedMode = mode;
    state.ActiveMode = mode;
    state.ModuleTag = mode == mm3D ? "Zyn" : "Kvo";
    state.FilePath = mode == mm3D ? "/models/ship.x" : "/media/clip.avi";
    state.MediaLength = length;
    for (const char* name : {"lbPlay", "lbStop", "lbVolume"}) {
        toolbar.label(name)->setEnabled(true);
    }
    toolbar.label("lbRepeat")->setEnabled(media);
    toolbar.label("lbVolume")->setVisible(media);
    toolbar.image("imgSlider")->setEnabled(media);
    toolbar.image("imgSlider")->setVisible(media);
    toolbar.image("imgVolume")->setEnabled(true);
    toolbar.image("imgVolume")
        ->setToolTip(media ? QStringLiteral("Громкость") : QStringLiteral("Приближение"));
    for (const char* name : {"lbVisual", "lbTexture", "lbFX", "lbEnv"}) {
        toolbar.label(name)->setVisible(mode == mm3D);
    }
}

// What a user action can change: the slot, the state, the thumbs, the volume and the hints.
struct Outcome {
    QString slot;
    int playState;
    bool repeatOn;
    bool muted;
    int seekLeft;
    int volumeLeft;
    std::vector<std::uint32_t> volumeWords;
    QStringList hints;

    static Outcome Of(const ToolbarUnderTest& toolbar) {
        QStringList hints;
        for (const char* name : {"lbPlay", "lbRepeat", "lbVolume"}) {
            hints << toolbar.label(name)->hint();
        }
        const ToolbarState& state = toolbar.state();
        return {toolbar.sandbox.slot(),
                int(state.PlayState),
                state.RepeatOn,
                state.Muted,
                toolbar.image("imgSlider")->x(),
                toolbar.image("imgVolume")->x(),
                toolbar.volumeWords,
                hints};
    }
    bool operator==(const Outcome&) const = default;
};

inline char* toString(const Outcome& o) {
    QString words;
    for (std::uint32_t word : o.volumeWords) {
        words += QString::number(word, 16) + u' ';
    }
    return qstrdup(qPrintable(QStringLiteral("slot '%1' play %2 repeat %3 muted %4 seek %5 "
                                             "volume %6 words [%7] hints %8")
                                  .arg(o.slot)
                                  .arg(o.playState)
                                  .arg(o.repeatOn)
                                  .arg(o.muted)
                                  .arg(o.seekLeft)
                                  .arg(o.volumeLeft)
                                  .arg(words, o.hints.join(u'|'))));
}

// A left click on a glyph button, through the application as a mouse would give it.
inline void ClickButton(ToolbarUnderTest& toolbar, const char* name) {
    QTest::mouseClick(toolbar.label(name), Qt::LeftButton);
}

// A wheel turn of delta (120 a notch) at window point at, given to the toolbar's window, which
// hands it to the control under the cursor.
inline void TurnWheel(ToolbarUnderTest& toolbar, QPoint at, int delta) {
    QWidget* window = toolbar.form.get();
    QWheelEvent wheel(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

}  // namespace velmo::test
