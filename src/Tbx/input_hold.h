// Keeps the user's clicks and keys away from some windows for a while, so that nothing the user
// does writes into the mailbox then; the windows still paint and move.
#pragma once

#include <QObject>
#include <QSet>
#include <functional>

class QKeyEvent;
class QWidget;

namespace velmo {

class InputHold : public QObject {
  public:
    using QObject::QObject;
    ~InputHold() override;

    // Holds input to every widget of windows, except to the widgets of letThrough themselves.
    void Engage(const QSet<QWidget*>& windows, const QSet<QWidget*>& letThrough);
    void LetThrough(QWidget* widget) { letThrough_.insert(widget); }
    void Release();

    bool Engaged() const { return engaged_; }
    // Whether input to widget is held back now.
    bool Holds(const QWidget* widget) const;
    // A key stands for the widget this gives (or none): a key for a widget let through passes too.
    void SetKeyTarget(std::function<QWidget*(const QKeyEvent&)> keyTarget) {
        keyTarget_ = std::move(keyTarget);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QSet<QWidget*> windows_;
    QSet<QWidget*> letThrough_;
    std::function<QWidget*(const QKeyEvent&)> keyTarget_;
    bool engaged_ = false;
};

}  // namespace velmo
