#include "Tbx/widgets/error_box.h"

#include <QMessageBox>

namespace velmo {

namespace {

// The box wraps its text at spaces only; a long run without one (a path, a module's value) gets
// break opportunities, so the box stays narrower than the screen.
QString Breakable(const QString& text) {
    constexpr int kLongestRun = 40;
    QString broken;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun) {
            broken += QChar(0x200B);
            run = 1;
        }
        broken += c;
    }
    return broken;
}

}  // namespace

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
    box_->setText(Breakable(texts_.last()));
    const qsizetype earlier = texts_.size() - 1;
    QStringList lines;
    for (qsizetype i = earlier - 1; i >= 0 && i >= earlier - kEarlierShown; --i) {
        lines << Breakable(texts_[i]);
    }
    if (earlier > kEarlierShown) {
        lines << tr("and %n more.", nullptr, int(earlier - kEarlierShown));
    }
    box_->setInformativeText(lines.join(u'\n'));
    box_->show();
}

}  // namespace velmo
