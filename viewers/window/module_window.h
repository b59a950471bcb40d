// A module's own window: closing it only hides it, since the module lives on for the next file,
// it draws whenever Qt asks for a picture, and it opens beside the toolbar until the user places
// it.
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QWindow>
#include <optional>

namespace velmo {

class ModuleWindow : public QWindow {
    Q_OBJECT

  public:
    // Shows the window for a picture of that size. At a first show, a show after a hide and a
    // picture of a new size it goes beside the toolbar as it stands now, scaled to fit there;
    // once the user has moved or resized it, it stays where the user put it. In full screen a
    // new picture only waits for the way back.
    void ShowFor(QSize picture);
    // Full screen on and off; off returns to the frame the window had before.
    void ToggleFullScreen();
    // Whether the user has moved or resized the window.
    bool PlacedByUser() const { return placedByUser_; }

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The user or the window manager closed the window; it is hidden already.
    void closedByUser();
    // NOLINTEND(readability-identifier-naming)

  protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    // Draws the picture, when the window can show it.
    virtual void Paint() = 0;

  private:
    void PlaceBesideToolbar();
    // Gives the window the whole frame, reckoned with those decorations.
    void GiveFrame(const QRect& frame, const QMargins& margins);
    // A move or resize: the user's, unless it is the window taking the frame it was given.
    void NoteGeometry();
    QMargins Margins() const;

    QSize picture_;
    // The whole frame the window was given last, and the decorations it was reckoned with.
    std::optional<QRect> given_;
    QMargins reckoned_;
    // The window manager's decorations, as they were last seen.
    QMargins decorations_;
    QElapsedTimer sinceGiven_;
    bool placedByUser_ = false;
    bool leavingFullScreen_ = false;
};

}  // namespace velmo
