#include "Tbx/env.h"

namespace velmo {

TfEnv::TfEnv(QWidget* toolbar)
    : ToolWindow(QStringLiteral("Окружающая среда"), QSize(201, 158), toolbar) {
    FormCreate();
}

void TfEnv::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
}

}  // namespace velmo
