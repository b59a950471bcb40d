// The texture dialog: image files for the five texture layers of the shown object.
#pragma once

#include <memory>

#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class TfTexture : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfTexture(QWidget* toolbar);

    void FormCreate();

  private:
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
