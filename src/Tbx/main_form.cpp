// Creating the toolbar, its start-up and its exit.
#include <QApplication>

#include "Tbx/main.h"
#include "channel/messages.h"
#include "platform/module_start.h"

namespace velmo {

TfTbx::TfTbx(std::unique_ptr<WaveOut> waveOut) : waveOut_(std::move(waveOut)) {
    setWindowTitle(QStringLiteral("Velmo ToolBar"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setFixedSize(337, 244);
    FormCreate();
}

TfTbx::~TfTbx() = default;

void TfTbx::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    // An earlier run may have left a message behind; nobody must take it now.
    store_->Write("");
    state_.RequestedMode = mmNone;
    state_.ActiveMode = mmNone;
    state_.RepeatOn = true;
    state_.Muted = false;
    state_.ModuleTag = std::string(kTagPlayer);
    ModuleExecute("Kvo.exe");
}

void TfTbx::ModuleExecute(const std::string& fileName) {
    state_.AppDir = CurrentDirectory();
    StartModule(ModulesFolder(state_.AppDir) + fileName);
}

void TfTbx::lbExitClick() {
    store_->Write(WindowFreeMessage(state_.ModuleTag));
    QApplication::quit();
}

}  // namespace velmo
