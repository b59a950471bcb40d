// The open dialog's close check: which module shows the chosen file.
#include <QDir>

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
