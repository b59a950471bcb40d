#include "Tbx/widgets/open_dialog.h"

#include <QDir>
#include <algorithm>

#include "Tbx/file_filters.h"

namespace velmo {

OpenDialog::OpenDialog(const QString& filter, QWidget* parent) : QFileDialog(parent) {
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(NameFiltersFrom(filter));
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        descriptions_ << parts[i];
    }
    connect(this, &QFileDialog::fileSelected, this, &OpenDialog::Confirm);
}

void OpenDialog::Run() {
    // A cancelled visit leaves nothing behind: the dialog opens where the last choice was made.
    if (!lastFile_.isEmpty()) {
        selectFile(lastFile_);
        selectNameFilter(nameFilters().value(lastFilterIndex_));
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
