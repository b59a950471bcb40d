#include "Tbx/texture.h"

namespace velmo {

TfTexture::TfTexture(QWidget* toolbar)
    : ToolWindow(QStringLiteral("Текстурирование"), QSize(344, 130), toolbar) {
    FormCreate();
}

void TfTexture::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
}

}  // namespace velmo
