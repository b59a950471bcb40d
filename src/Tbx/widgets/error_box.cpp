#include "Tbx/widgets/error_box.h"

#include <QMessageBox>

namespace velmo {

ErrorBox::~ErrorBox() {
    delete box_;
}

QString ErrorBoxText(const QString& text) {
    return text.endsWith(u'.') ? text : text + u'.';
}

void ErrorBox::Add(const QString& text) {
    if (!box_) {
        texts_.clear();
        box_ = new QMessageBox(QMessageBox::Critical, QStringLiteral("Velmo"), QString(),
                               QMessageBox::Ok);
        box_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A failure that repeats on every tick must not grow the box.
    if (!texts_.isEmpty() && texts_.last() == text) {
        return;
    }
    texts_.removeAll(text);
    texts_.append(text);
    Show();
}

void ErrorBox::Show() {
    box_->setText(texts_.last());
    const qsizetype earlier = texts_.size() - 1;
    QStringList lines;
    for (qsizetype i = earlier - 1; i >= 0 && i >= earlier - kEarlierShown; --i) {
        lines << texts_[i];
    }
    if (earlier > kEarlierShown) {
        lines << tr("and %n more.", nullptr, int(earlier - kEarlierShown));
    }
    box_->setInformativeText(lines.join(u'\n'));
    box_->show();
}

}  // namespace velmo
