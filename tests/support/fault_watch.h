// Watching the toolbar through a fault: its control timer's ticks, its error boxes and the user
// state that no fault may take away.
#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <string>

#include "Tbx/main.h"

namespace velmo::test {

// The control timer is the form's own 33 ms timer.
inline constexpr int kControlInterval = 33;

// Counts the ticks of the toolbar's control timer and the longest time between two of them.
// The count is taken from the timer's events, ahead of the handler: a tick that fails counts too.
class TickWatch : public QObject {
  public:
    explicit TickWatch(TfTbx& form) {
        for (QTimer* timer : form.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == kControlInterval) {
                timer->installEventFilter(this);
            }
        }
        Restart();
    }

    void Restart() {
        ticks_ = 0;
        longestGap_ = 0;
        clock_.start();
        last_ = 0;
    }
    int Ticks() const { return ticks_; }
    // The longest stretch without a tick so far, the one still running included.
    qint64 LongestGapMs() const { return std::max(longestGap_, clock_.elapsed() - last_); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            Tick();
        }
        return false;
    }

  private:
    void Tick() {
        const qint64 now = clock_.elapsed();
        longestGap_ = std::max(longestGap_, now - last_);
        last_ = now;
        ++ticks_;
    }

    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longestGap_ = 0;
    int ticks_ = 0;
};

// The error boxes on screen, counted by their text.
inline QMap<QString, int> OpenBoxesByText() {
    QMap<QString, int> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            ++boxes[box->text()];
        }
    }
    return boxes;
}

// No failure shows more than one box, however often it repeats.
inline void VerifyOneBoxPerFailure() {
    const QMap<QString, int> boxes = OpenBoxesByText();
    for (auto box = boxes.cbegin(); box != boxes.cend(); ++box) {
        QVERIFY2(box.value() == 1, qPrintable(box.key()));
    }
}

// What the user has set or the module has told, which a fault must leave as it was.
struct UserState {
    bool repeatOn;
    bool muted;
    std::string moduleTag;
    std::int32_t mediaLength;
    ModuleMode activeMode;
    std::string filePath;

    static UserState Of(const ToolbarState& state) {
        return {state.RepeatOn,    state.Muted,      state.ModuleTag,
                state.MediaLength, state.ActiveMode, state.FilePath};
    }
};

inline void VerifySameUserState(const UserState& before, const ToolbarState& now) {
    const UserState after = UserState::Of(now);
    QCOMPARE(after.repeatOn, before.repeatOn);
    QCOMPARE(after.muted, before.muted);
    QCOMPARE(after.moduleTag, before.moduleTag);
    QCOMPARE(after.mediaLength, before.mediaLength);
    QCOMPARE(int(after.activeMode), int(before.activeMode));
    QCOMPARE(after.filePath, before.filePath);
}

}  // namespace velmo::test
