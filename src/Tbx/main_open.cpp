// The open dialog's close check: which module shows the chosen file.
#include <QDir>

#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/routing.h"
#include "Tbx/widgets/glyph_label.h"
#include "channel/messages.h"
#include "platform/module_start.h"

namespace velmo {

void TfTbx::odOpenCanClose(const QString& chosenPath) {
    state_.FilePath = QDir::toNativeSeparators(chosenPath).toStdString();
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
