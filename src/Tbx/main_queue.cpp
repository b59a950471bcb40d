// The play queue on the toolbar: several files opened at once play one after another.
#include <QDir>

#include "Tbx/errors/error_sink.h"
#include "Tbx/main.h"
#include "Tbx/path_bytes.h"
#include "Tbx/routing.h"
#include "base/error.h"

namespace velmo {

bool TfTbx::OpenFiles(const QStringList& paths) {
    std::vector<std::string> taken;
    for (const QString& path : paths) {
        const std::string native = BytesOfPath(QDir::toNativeSeparators(path));
        if (IsRouted(native)) {
            taken.push_back(native);
        }
    }
    if (taken.empty() && !paths.isEmpty()) {
        // As the close check takes a file of no routed kind: its path is noted, the queue stays.
        odOpenCanClose(paths.front());
        return false;
    }
    PlayQueue queue(std::move(taken));
    const auto first = queue.Current();
    return OpenFromQueue(std::move(queue), first);
}

bool TfTbx::NextFile() {
    PlayQueue queue = queue_;
    const auto next = queue.Next();
    return OpenFromQueue(std::move(queue), next);
}

bool TfTbx::PreviousFile() {
    PlayQueue queue = queue_;
    const auto previous = queue.Previous();
    return OpenFromQueue(std::move(queue), previous);
}

void TfTbx::PlaybackEnded() {
    PlayQueue queue = queue_;
    const auto next = queue.Ended(state_.RepeatOn);
    OpenFromQueue(std::move(queue), next);
}

void TfTbx::FileFailed() {
    // The module has nothing of this file: the queue goes on without it.
    const auto next = queue_.DropCurrent();
    OpenFromQueue(queue_, next);
}

bool TfTbx::OpenFromQueue(PlayQueue queue, std::optional<std::string> file) {
    while (file) {
        try {
            odOpenCanClose(PathFromBytes(*file));
            queue_ = std::move(queue);
            return true;
        } catch (const Error& refused) {
            ReportError(QString::fromStdString(refused.what()));
            file = queue.DropCurrent();
        }
    }
    return false;
}

}  // namespace velmo
