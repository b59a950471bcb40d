#include "Tbx/module_host/frame_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "runtime/toolbar_frame.h"

namespace velmo {

namespace {

// A drag moves the toolbar many times a second; the file follows where it comes to rest.
constexpr int kSettleMilliseconds = 50;

QString FramePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return folder + QStringLiteral("/velmo-toolbar-frame-") +
           QString::number(QCoreApplication::applicationPid());
}

}  // namespace

ToolbarFrameFile::ToolbarFrameFile(std::function<QRect()> frame, QObject* parent)
    : QObject(parent), frame_(std::move(frame)), path_(FramePath()) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &ToolbarFrameFile::Write);
}

ToolbarFrameFile::~ToolbarFrameFile() {
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
}

void ToolbarFrameFile::Moved() {
    settle_.start();
}

void ToolbarFrameFile::Write() {
    settle_.stop();
    if (path_.isEmpty()) {
        return;
    }
    const QRect frame = frame_();
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(QByteArray::fromStdString(
        ToolbarFrameText({frame.x(), frame.y(), frame.width(), frame.height()})));
    file.commit();
}

}  // namespace velmo
