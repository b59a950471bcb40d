#include "Tbx/visual.h"

namespace velmo {

TfVisual::TfVisual(QWidget* toolbar)
    : ToolWindow(QStringLiteral("Визуальные настройки"), QSize(184, 195), toolbar) {
    FormCreate();
}

void TfVisual::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
}

}  // namespace velmo
