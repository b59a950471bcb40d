// A small tool window of the toolbar: fixed size, close hides it, centred over the toolbar the
// first time it is shown and back where the user left it after that.
#pragma once

#include <QWidget>

class QTimer;

namespace velmo {

class ToolWindow : public QWidget {
    Q_OBJECT

  public:
    ToolWindow(const QString& caption, QSize clientSize, QWidget* toolbar);

    // Makes the window visible and brings it to the front; an open one only comes to the front.
    void ShowAndRaise();

    // A timer whose ticks only matter while the window shows: it runs while the window is shown,
    // minimised with the application included, and rests while the window is hidden.
    void RunWhileShown(QTimer* timer);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QPoint FrameCornerOverToolbar() const;

    QTimer* whileShown_ = nullptr;
    QWidget* toolbar_;
    bool placed_ = false;
};

}  // namespace velmo
