#include "beside_toolbar.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace velmo {

namespace {

std::optional<ScreenRect> FrameFromFile(const char* path) {
    // Whatever lies at the path is read as a stranger's: a regular file of a few bytes, or none.
    const QFileInfo info(QFile::decodeName(path));
    if (!info.isFile() || info.size() > static_cast<qint64>(kToolbarFrameFileLimit)) {
        return std::nullopt;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.read(kToolbarFrameFileLimit + 1);
    if (text.size() > static_cast<qsizetype>(kToolbarFrameFileLimit)) {
        return std::nullopt;
    }
    return ReadToolbarFrame(std::string_view(text.constData(), text.size()));
}

ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

std::optional<ScreenRect> CurrentToolbarFrame() {
    if (const char* path = std::getenv(kToolbarFrameFileVariable); path != nullptr && *path) {
        if (const auto frame = FrameFromFile(path)) {
            return frame;
        }
    }
    const char* text = std::getenv(kToolbarFrameVariable);
    return ReadToolbarFrame(text == nullptr ? "" : text);
}

std::optional<QRect> FrameBesideToolbar(QSize picture, const QMargins& margins) {
    const auto toolbar = CurrentToolbarFrame();
    if (!toolbar) {
        return std::nullopt;
    }
    const QScreen* screen = QGuiApplication::screenAt(
        QRect(toolbar->x, toolbar->y, toolbar->width, toolbar->height).center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QRect area = screen->availableGeometry();
    const ScreenRect frame = FitBesideFrame(
        *toolbar, picture.width(), picture.height(),
        {margins.left(), margins.top(), margins.right(), margins.bottom()}, ToScreenRect(area));
    return QRect(frame.x, frame.y, frame.width, frame.height);
}

QSize FittedToScreen(QSize picture, const QMargins& margins, const QScreen* screen) {
    if (screen == nullptr) {
        return picture;
    }
    const QSize room = screen->availableGeometry().size().shrunkBy(margins);
    if (picture.width() <= room.width() && picture.height() <= room.height()) {
        return picture;
    }
    return picture.scaled(room, Qt::KeepAspectRatio);
}

}  // namespace velmo
