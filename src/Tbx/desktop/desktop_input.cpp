#include "Tbx/desktop/desktop_input.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "Tbx/desktop/dropped_file.h"
#include "Tbx/errors/error_sink.h"
#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/widgets/focus_ring.h"
#include "Tbx/widgets/glyph_label.h"

namespace velmo {

DesktopInput::DesktopInput(TfTbx& toolbar)
    : QObject(&toolbar), toolbar_(toolbar), remote_(toolbar) {
    toolbar_.setFocusPolicy(Qt::StrongFocus);
    toolbar_.setAcceptDrops(true);
    toolbar_.installEventFilter(this);
    // While a module switch holds input back, a key passes where its button would.
    toolbar_.Hold().SetKeyTarget([this](const QKeyEvent& key) -> QWidget* {
        const char* button = ButtonHeldWith(KeyCommandFor(key.key(), key.modifiers()));
        return button != nullptr ? toolbar_.findChild<GlyphLabel*>(QString::fromLatin1(button))
                                 : nullptr;
    });
    // The wheel is taken where it lands, on whichever skin control lies under the cursor.
    for (QWidget* control : toolbar_.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    SetUpFocus();
}

void DesktopInput::SetUpFocus() {
    focusRing_ = new FocusRing(&toolbar_);
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* button = toolbar_.findChild<GlyphLabel*>(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::TabFocus);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, button);
        }
        previous = button;
    }
    // The window itself holds the focus until Tab hands it to a button, so that the first Tab
    // rings the first button.
    toolbar_.setFocus(Qt::OtherFocusReason);
}

void DesktopInput::RingOnKeyboardFocus(QWidget* button, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        focusRing_->Follow(nullptr);
        return;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        focusRing_->Follow(button);
    }
}

bool DesktopInput::eventFilter(QObject* watched, QEvent* event) {
    // Only the toolbar's own window: its dialogs and tool windows keep their wheel.
    if (event->type() == QEvent::Wheel && static_cast<QWidget*>(watched)->window() == &toolbar_) {
        return WheelTurned(static_cast<QWheelEvent*>(event));
    }
    if (watched != &toolbar_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            RingOnKeyboardFocus(static_cast<QWidget*>(watched), event);
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
            DragOver(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
    }
}

bool DesktopInput::KeyPressed(QKeyEvent* event) {
    const KeyCommand command = KeyCommandFor(event->key(), event->modifiers());
    if (command == KeyCommand::kNone) {
        return false;
    }
    event->accept();
    RunReporting([&] { RunKeyCommand(command); });
    return true;
}

void DesktopInput::RunKeyCommand(KeyCommand command) {
    if (const char* button = ButtonFor(command)) {
        remote_.Click(button);
        return;
    }
    switch (command) {
        case KeyCommand::kSeekBack:
            remote_.StepSeek(-1);
            break;
        case KeyCommand::kSeekForward:
            remote_.StepSeek(1);
            break;
        case KeyCommand::kVolumeDown:
            remote_.StepVolume(-1);
            break;
        case KeyCommand::kVolumeUp:
            remote_.StepVolume(1);
            break;
        case KeyCommand::kNextFile:
            remote_.NextFile();
            break;
        case KeyCommand::kPreviousFile:
            remote_.PreviousFile();
            break;
        case KeyCommand::kActivateFocused:
            if (auto* focused = qobject_cast<GlyphLabel*>(QApplication::focusWidget())) {
                remote_.Click(qPrintable(focused->objectName()));
            }
            break;
        default:
            break;
    }
}

bool DesktopInput::WheelTurned(QWheelEvent* event) {
    const QPoint at = toolbar_.mapFromGlobal(event->globalPosition()).toPoint();
    const WheelArea area = WheelAreaAt(at);
    if (area == WheelArea::kNone) {
        return false;
    }
    const QPoint delta = event->angleDelta();
    const int notches = notches_.WholeNotches(delta.y() != 0 ? delta.y() : delta.x());
    event->accept();
    if (notches != 0) {
        RunReporting([&] {
            if (area == WheelArea::kVolume) {
                remote_.StepVolume(notches);
            } else {
                remote_.StepSeek(notches);
            }
        });
    }
    return true;
}

// The files of a drag that the toolbar takes, with the action it takes it by; none for a drag it
// refuses.
QStringList DesktopInput::Take(QDropEvent* event) {
    const Qt::DropAction action = DropActionFor(event->proposedAction(), event->possibleActions());
    const QStringList files = event->mimeData() != nullptr && action != Qt::IgnoreAction
                                  ? DroppedFiles(*event->mimeData())
                                  : QStringList();
    if (files.isEmpty()) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return files;
    }
    event->setDropAction(action);
    event->accept();
    return files;
}

void DesktopInput::DragOver(QDragMoveEvent* event) {
    Take(event);
}

void DesktopInput::Drop(QDropEvent* event) {
    if (const QStringList files = Take(event); !files.isEmpty()) {
        RunReporting([&] { remote_.Open(files); });
    }
}

}  // namespace velmo
