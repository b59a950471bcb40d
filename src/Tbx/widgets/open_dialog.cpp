#include "Tbx/widgets/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "Tbx/widgets/file_filters.h"

namespace velmo {

OpenDialog::OpenDialog(const QString& filter, QWidget* parent, FilterOnReturn filterOnReturn)
    : QFileDialog(parent),
      descriptions_(DescriptionsFrom(filter)),
      filterOnReturn_(filterOnReturn) {
    // Qt's own dialog behaves alike on every desktop and runs the close check while it shows.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(NameFiltersFrom(filter));
    connect(this, &QFileDialog::fileSelected, this, &OpenDialog::Confirm);
    // The name field's completion list would otherwise stay up after the dialog has gone.
    connect(this, &QDialog::finished, this, [this] {
        for (QCompleter* completer : findChildren<QCompleter*>()) {
            completer->popup()->hide();
        }
    });
    nameField_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField_ != nullptr) {
        nameField_->installEventFilter(this);
    }
}

bool OpenDialog::eventFilter(QObject* watched, QEvent* event) {
    // However the focus comes (the dialog coming up, a click on its frame, a return from another
    // window), the name is selected; only a click into the field places the cursor.
    if (watched == nameField_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        QTimer::singleShot(0, nameField_, &QLineEdit::selectAll);
    }
    return QFileDialog::eventFilter(watched, event);
}

void OpenDialog::Run() {
    // A cancelled visit leaves nothing behind: the dialog opens where the last choice was made.
    if (!lastFile_.isEmpty()) {
        const QFileInfo last(lastFile_);
        setDirectory(last.absolutePath());
        selectFile(last.fileName());
        const int entry = filterOnReturn_ == FilterOnReturn::kLast ? lastFilterIndex_ : 0;
        selectNameFilter(nameFilters().value(entry));
    }
    exec();
}

void OpenDialog::Confirm(const QString& file) {
    lastFile_ = file;
    lastFilterIndex_ = SelectedFilterIndex();
    Q_EMIT fileConfirmed(QDir::toNativeSeparators(file));
}

int OpenDialog::SelectedFilterIndex() const {
    // Qt hands the selected filter back with its patterns or, when it hides them, as shown.
    const QString selected = selectedNameFilter();
    const qsizetype full = nameFilters().indexOf(selected);
    return int(full >= 0 ? full : std::max<qsizetype>(descriptions_.indexOf(selected), 0));
}

}  // namespace velmo
