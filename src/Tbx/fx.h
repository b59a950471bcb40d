// The effects dialog: the shader effect file of the shown object.
#pragma once

#include <memory>

#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class TfFX : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfFX(QWidget* toolbar);

    void FormCreate();

  private:
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
