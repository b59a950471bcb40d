#include "Tbx/fx.h"

namespace velmo {

TfFX::TfFX(QWidget* toolbar) : ToolWindow(QStringLiteral("Эффекты"), QSize(179, 154), toolbar) {
    FormCreate();
}

void TfFX::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
}

}  // namespace velmo
