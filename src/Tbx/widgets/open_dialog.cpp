#include "Tbx/widgets/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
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
}

void OpenDialog::Run() {
    // A cancelled visit leaves nothing behind: the dialog opens where the last choice was made.
    if (!lastFile_.isEmpty()) {
        selectFile(lastFile_);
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
