// The control timer: the module switch, the play-state display and the mailbox poll.
#include "Tbx/main.h"
#include "Tbx/widgets/colors.h"
#include "Tbx/widgets/glyph_label.h"

namespace velmo {

void TfTbx::tmControlTimer() {
    if (state_.RequestedMode != state_.ActiveMode) {
        // While the old module has not taken its release, no report is taken either.
        if (!modules_->Switch()) {
            return;
        }
    } else {
        modules_->WatchModule();
    }
    ShowPlayState();
    ReadReg();
}

void TfTbx::ShowPlayState() {
    if (state_.PlayState == state_.ShownPlayState) {
        return;
    }
    state_.ShownPlayState = state_.PlayState;
    switch (state_.PlayState) {
        case psPlaying:
            lbPlay_->setText(QStringLiteral(";"));
            lbStop_->setColor(clWhite);
            break;
        case psStopped:
            lbPlay_->setText(QStringLiteral("4"));
            lbStop_->setColor(clRed);
            break;
        case psPaused:
            lbPlay_->setText(QStringLiteral("4"));
            break;
    }
}

}  // namespace velmo
