#include "Tbx/widgets/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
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

namespace {

// A click places the cursor; the completion list closing while the user types hands the focus
// back mid-word, which must not select what was typed.
bool SelectsTheName(Qt::FocusReason reason) {
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

bool OpenDialog::eventFilter(QObject* watched, QEvent* event) {
    // However the focus comes (the dialog coming up, a click on its frame, a return from another
    // window), the name is selected. The field takes the focus first and the name is selected
    // within this same event, so that no key typed meanwhile is selected and replaced.
    if (watched == nameField_ && event->type() == QEvent::FocusIn &&
        SelectsTheName(static_cast<QFocusEvent*>(event)->reason())) {
        static_cast<QObject*>(nameField_)->event(event);
        nameField_->selectAll();
        return true;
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

void OpenDialog::Remember(const QString& file) {
    lastFile_ = QDir::fromNativeSeparators(file);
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
