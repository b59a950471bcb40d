// The open dialog's close check: which module shows the chosen file.
#include <QDir>

#include "Tbx/file_refusal.h"
#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/path_bytes.h"
#include "Tbx/routing.h"
#include "Tbx/widgets/glyph_label.h"
#include "base/error.h"
#include "channel/messages.h"
#include "platform/module_start.h"

namespace velmo {

void TfTbx::odOpenCanClose(const QString& chosenPath) {
    // A message's value ends at its first ";": the module would open a shorter path, which
    // may be another file. Every way of opening a file comes through here.
    if (chosenPath.contains(QLatin1Char(';'))) {
        throw Error(tr("Путь «%1» содержит «;»: модулю нельзя передать такой путь, переименуйте "
                       "файл или папку")
                        .arg(QDir::toNativeSeparators(chosenPath))
                        .toStdString());
    }
    if (!FitsAnOpenCommand(chosenPath)) {
        throw Error(PathTooLongText(chosenPath).toStdString());
    }
    state_.FilePath = BytesOfPath(QDir::toNativeSeparators(chosenPath));
    state_.FileExt = LowerAsciiLetters(ExtensionOf(state_.FilePath));
    const auto route = RouteFor(state_.FileExt);
    if (!route) {
        return;
    }
    // A switch that waits is over for the file it was for: the next tick starts it over for
    // this one, or none is needed when the file is for the module that still runs.
    if (modules_->Switching()) {
        modules_->CancelSwitch();
        inputHold_->Release();
    }
    store_->Write(FileOpenMessage(route->tag, state_.FilePath));
    state_.PlayState = psPlaying;
    state_.RequestedMode = route->mode;
    state_.ModuleTag = std::string(route->tag);
    if (route->showsFileName) {
        lbFilename_->setText(
            QString::fromStdString(FileNameOf(state_.FilePath, kPathSeparator.front())));
    }
}

}  // namespace velmo
