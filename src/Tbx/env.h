// The environment dialog: colour and strength of the ambient light and the light source.
#pragma once

#include <memory>

#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class TfEnv : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfEnv(QWidget* toolbar);

    void FormCreate();

  private:
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
