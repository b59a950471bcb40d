#include "module_window.h"

#include <QPoint>
#include <cstdlib>

#include "beside_toolbar.h"

namespace velmo {

namespace {

// A window not shown yet has no frame; room for a usual window manager's title and borders.
const QMargins kFrameAllowance(8, 32, 8, 8);
// The window manager's own answers to a placement come in this soon; later changes are the
// user's.
constexpr qint64 kSettleMilliseconds = 500;
// How far the window manager may set a frame from where it was asked to.
constexpr int kFrameSlack = 2;

bool Near(const QRect& a, const QRect& b) {
    return (a.topLeft() - b.topLeft()).manhattanLength() <= kFrameSlack &&
           std::abs(a.width() - b.width()) <= kFrameSlack &&
           std::abs(a.height() - b.height()) <= kFrameSlack;
}

}  // namespace

void ModuleWindow::ShowFor(QSize picture) {
    const bool fullScreen = windowStates().testFlag(Qt::WindowFullScreen);
    const bool renewed = !isVisible() || picture != picture_;
    picture_ = picture;
    if (!fullScreen && !placedByUser_ && renewed) {
        PlaceBesideToolbar();
    }
    if (!isVisible()) {
        show();
    }
    requestUpdate();
}

void ModuleWindow::ToggleFullScreen() {
    if (windowStates().testFlag(Qt::WindowFullScreen)) {
        leavingFullScreen_ = true;
        showNormal();
    } else {
        showFullScreen();
    }
}

void ModuleWindow::PlaceBesideToolbar() {
    const QMargins margins = Margins();
    const auto frame = FrameBesideToolbar(picture_, margins);
    if (!frame) {
        // Without a toolbar to stand beside, the window manager places the window.
        resize(FittedToScreen(picture_, margins, screen()));
        return;
    }
    GiveFrame(*frame, margins);
    given_ = frame;
    reckoned_ = margins;
    sinceGiven_.start();
}

void ModuleWindow::GiveFrame(const QRect& frame, const QMargins& margins) {
    // The inside, placed by itself: the window manager draws its frame around it where it is.
    setGeometry(frame.marginsRemoved(margins));
}

QMargins ModuleWindow::Margins() const {
    if (!frameMargins().isNull()) {
        return frameMargins();
    }
    // A hidden window has no frame now; the one it had is the best guess.
    return decorations_.isNull() ? kFrameAllowance : decorations_;
}

void ModuleWindow::NoteGeometry() {
    if (!frameMargins().isNull()) {
        decorations_ = frameMargins();
    }
    const bool normal = windowStates() == Qt::WindowNoState;
    if (!given_ || placedByUser_ || !isVisible() || !normal || frameMargins().isNull()) {
        return;
    }
    if (leavingFullScreen_) {
        // Back from full screen, to the frame the window had, whatever the window manager kept.
        leavingFullScreen_ = false;
        GiveFrame(*given_, reckoned_);
        sinceGiven_.start();
        return;
    }
    if (frameMargins() != reckoned_) {
        // The real decorations are known now: the frame is reckoned again with them.
        PlaceBesideToolbar();
        return;
    }
    const QRect now(framePosition(), size().grownBy(frameMargins()));
    if (sinceGiven_.elapsed() >= kSettleMilliseconds && !Near(now, *given_)) {
        placedByUser_ = true;
    }
}

bool ModuleWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest:
            Paint();
            return true;
        case QEvent::Close:
            // Hidden, never destroyed: the context and what it holds stay for the next show.
            event->ignore();
            hide();
            Q_EMIT closedByUser();
            return true;
        case QEvent::Move:
        case QEvent::Resize: {
            const bool handled = QWindow::event(event);
            NoteGeometry();
            return handled;
        }
        default:
            return QWindow::event(event);
    }
}

void ModuleWindow::exposeEvent(QExposeEvent*) {
    Paint();
}

}  // namespace velmo
