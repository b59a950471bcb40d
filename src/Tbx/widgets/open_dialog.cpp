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

OpenDialog::OpenDialog(const QString& filter, QWidget* parent, FilterOnReturn filterOnReturn,
                       Files files)
    : QFileDialog(parent),
      descriptions_(DescriptionsFrom(filter)),
      filterOnReturn_(filterOnReturn) {
    // Qt's own dialog behaves alike on every desktop and runs the close check while it shows.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(files == Files::kOne ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    setNameFilters(NameFiltersFrom(filter));
    connect(this, &QFileDialog::filesSelected, this, &OpenDialog::Confirm);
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

void OpenDialog::Confirm(const QStringList& files) {
    if (files.isEmpty()) {
        return;
    }
    lastFile_ = files.front();
    lastFilterIndex_ = SelectedFilterIndex();
    QStringList native;
    for (const QString& file : files) {
        native << QDir::toNativeSeparators(file);
    }
    Q_EMIT fileConfirmed(native.front());
    Q_EMIT filesConfirmed(native);
}

int OpenDialog::SelectedFilterIndex() const {
    // Qt hands the selected filter back with its patterns or, when it hides them, as shown.
    const QString selected = selectedNameFilter();
    const qsizetype full = nameFilters().indexOf(selected);
    return int(full >= 0 ? full : std::max<qsizetype>(descriptions_.indexOf(selected), 0));
}

}  // namespace velmo
