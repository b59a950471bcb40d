// The toolbar form: its controls, its state and its handlers.
#pragma once

#include <QWidget>
#include <memory>

#include "Tbx/toolbar_state.h"
#include "channel/mailbox_store.h"
#include "platform/wave_out.h"

namespace velmo {

class ToolWindow;

// The four tool windows that the 3D dialog buttons show.
struct ToolWindows {
    ToolWindow* visual = nullptr;
    ToolWindow* texture = nullptr;
    ToolWindow* fx = nullptr;
    ToolWindow* env = nullptr;
};

class TfTbx : public QWidget {
    Q_OBJECT

  public:
    explicit TfTbx(std::unique_ptr<WaveOut> waveOut);
    ~TfTbx() override;

    void SetToolWindows(const ToolWindows& windows) { toolWindows_ = windows; }

    ToolbarState& State() { return state_; }
    MailboxStore& Store() { return *store_; }

    void lbExitClick();

  private:
    void FormCreate();
    void ModuleExecute(const std::string& fileName);

    ToolbarState state_;
    std::unique_ptr<MailboxStore> store_;
    std::unique_ptr<WaveOut> waveOut_;
    ToolWindows toolWindows_;
};

}  // namespace velmo
