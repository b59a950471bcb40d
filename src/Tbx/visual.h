// The material dialog: the object's colours, specular power, smoothing, wireframe and lighting
// response.
#pragma once

#include <memory>

#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class TfVisual : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfVisual(QWidget* toolbar);

    void FormCreate();

  private:
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
