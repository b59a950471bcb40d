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
    // While a switch waits, the slot holds the old module's release, which must stay: the open
    // goes out once it is taken, or at once when the file is for the module that still runs.
    const bool releasing = switch_.Waiting();
    if (releasing) {
        switch_.Cancel();
        inputHold_->Release();
    }
    if (!releasing || route->mode == state_.ActiveMode) {
        store_->Write(FileOpenMessage(route->tag, state_.FilePath));
    }
    state_.PlayState = psPlaying;
    state_.RequestedMode = route->mode;
    state_.ModuleTag = std::string(route->tag);
    if (route->showsFileName) {
        lbFilename_->setText(
            QString::fromStdString(FileNameOf(state_.FilePath, kPathSeparator.front())));
    }
}

}  // namespace velmo
