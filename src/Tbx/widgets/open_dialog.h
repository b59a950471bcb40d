// A file-open dialog: Qt's own dialog, run modally, for one file that need not exist or for
// several existing ones. It comes back on the (first) last confirmed file, the name selected so
// that whatever the user types replaces it, and, unless told to start on the first, on its
// filter entry.
#pragma once

#include <QFileDialog>

class QLineEdit;

namespace velmo {

class OpenDialog : public QFileDialog {
    Q_OBJECT

  public:
    // Which filter entry the dialog comes back on.
    enum class FilterOnReturn { kLast, kFirst };
    // One file, which need not exist, or several that do (picked in the list, or typed as
    // "a" "b").
    enum class Files { kOne, kSeveral };

    // filter: "description|patterns|description|patterns...", patterns separated by ";".
    OpenDialog(const QString& filter, QWidget* parent,
               FilterOnReturn filterOnReturn = FilterOnReturn::kLast, Files files = Files::kOne);

    // Runs modally; a confirmation is reported by fileConfirmed while the dialog is still up.
    void Run();
    // A file chosen elsewhere (given to the program): the next run comes back on it.
    void Remember(const QString& file);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The full path in the platform's own notation: of the one file, or the first of several.
    void fileConfirmed(const QString& path);
    // Every file confirmed, in the order Qt's dialog lists them.
    void filesConfirmed(const QStringList& paths);
    // NOLINTEND(readability-identifier-naming)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Confirm(const QStringList& files);
    int SelectedFilterIndex() const;

    QLineEdit* nameField_ = nullptr;
    QStringList descriptions_;
    FilterOnReturn filterOnReturn_;
    QString lastFile_;
    int lastFilterIndex_ = 0;
};

}  // namespace velmo
