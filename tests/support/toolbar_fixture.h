// Test support for the toolbar form: a fresh mailbox slot and working folder for each test, a
// recording wave-out, and access to the form's controls by their names.
#pragma once

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "Tbx/main.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"
#include "platform/wave_out.h"
#include "support/wired_toolbar.h"
#include "velmo_application.h"

namespace velmo::test {

class RecordingWaveOut final : public WaveOut {
  public:
    RecordingWaveOut() = default;
    explicit RecordingWaveOut(std::vector<std::uint32_t>* words) : words_(words) {}
    void SetVolume(std::uint32_t word) override { words_->push_back(word); }

  private:
    std::vector<std::uint32_t> own_;
    std::vector<std::uint32_t>* words_ = &own_;
};

// The scripted module process of the build under test.
inline QString ModuleSimPath() {
    return qEnvironmentVariable("VELMO_BUILD_DIR") + QStringLiteral("/tools/module_sim/module-sim");
}

// A temporary config home (holding the slot) and a temporary working folder for the toolbar.
class ToolbarSandbox {
  public:
    ToolbarSandbox() {
        QDir(root_.path()).mkpath(QStringLiteral("config"));
        QDir(root_.path()).mkpath(QStringLiteral("work"));
        ::setenv("XDG_CONFIG_HOME", qPrintable(root_.filePath(QStringLiteral("config"))), 1);
        QDir::setCurrent(workFolder());
    }
    ~ToolbarSandbox() { QDir::setCurrent(QDir::tempPath()); }
    ToolbarSandbox(const ToolbarSandbox&) = delete;
    ToolbarSandbox& operator=(const ToolbarSandbox&) = delete;

    QString workFolder() const { return root_.filePath(QStringLiteral("work")); }
    QString slotPath() const { return root_.filePath(QStringLiteral("config/Ulvo/Velmo/coma")); }

    // The slot's text, read straight from the file; "<missing>" when there is none.
    QString slot() const {
        QFile file(slotPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral("<missing>");
        }
        return QString::fromUtf8(file.readAll());
    }
    // The slot's bytes as they stand, for a path that is not UTF-8.
    QByteArray slotBytes() const {
        QFile file(slotPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setSlot(const QString& text) const {
        QDir().mkpath(QFileInfo(slotPath()).path());
        QFile file(slotPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

  private:
    QTemporaryDir root_;
};

// The toolbar with its sandbox, shown, and a record of every wave volume word it set.
struct ToolbarUnderTest {
    ToolbarSandbox sandbox;
    std::vector<std::uint32_t> volumeWords;
    std::unique_ptr<TfTbx> form;

    // prepare runs on the sandbox before the toolbar starts (to lay out its modules).
    explicit ToolbarUnderTest(const std::function<void(const ToolbarSandbox&)>& prepare = {}) {
        if (prepare) {
            prepare(sandbox);
        }
        form = std::make_unique<WiredToolbar>(std::make_unique<RecordingWaveOut>(&volumeWords));
        form->show();
    }

    GlyphLabel* label(const char* name) const {
        return form->findChild<GlyphLabel*>(QString::fromLatin1(name));
    }
    SkinImage* image(const char* name) const {
        return form->findChild<SkinImage*>(QString::fromLatin1(name));
    }
    ToolbarState& state() const { return form->State(); }
};

// Mouse events sent as the window system would deliver them to widget, with the cursor at
// cursorOnScreen; they go through the application, so presses on disabled controls propagate.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons held, QPoint cursorOnScreen) {
    const QPointF local = widget->mapFromGlobal(QPointF(cursorOnScreen));
    QMouseEvent event(type, local, local, QPointF(cursorOnScreen), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline QPoint ScreenPoint(QWidget* window, int x, int y) {
    return window->mapToGlobal(QPoint(x, y));
}

inline void SendEnter(QWidget* widget) {
    const QPointF inside(1, 1);
    QEnterEvent enter(inside, widget->mapTo(widget->window(), inside), widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &enter);
}

inline void SendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// Collects every text the application's error report was given.
class ErrorLog : public QObject {
  public:
    ErrorLog() {
        auto* app = qobject_cast<VelmoApplication*>(QCoreApplication::instance());
        connect(app, &VelmoApplication::errorReported, this,
                [this](const QString& text) { texts << text; });
    }
    ~ErrorLog() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window) != nullptr) {
                window->close();
            }
        }
    }
    // The error boxes open now.
    static int OpenBoxes() {
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            open += qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible();
        }
        return open;
    }
    QStringList texts;
};

}  // namespace velmo::test

// A Qt Test main on the application object the toolbar runs with.
#define VELMO_TEST_MAIN(TestClass)                   \
    int main(int argc, char** argv) {                \
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0); \
        velmo::VelmoApplication app(argc, argv);     \
        TestClass test;                              \
        return QTest::qExec(&test, argc, argv);      \
    }
