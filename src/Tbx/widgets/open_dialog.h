// A file-open dialog: Qt's own dialog, run modally, for one file that need not exist. It comes
// back on the last confirmed file, the name selected so that whatever the user types replaces
// it, and, unless told to start on the first, on its filter entry.
#pragma once

#include <QFileDialog>

class QLineEdit;

namespace velmo {

class OpenDialog : public QFileDialog {
    Q_OBJECT

  public:
    // Which filter entry the dialog comes back on.
    enum class FilterOnReturn { kLast, kFirst };

    // filter: "description|patterns|description|patterns...", patterns separated by ";".
    OpenDialog(const QString& filter, QWidget* parent,
               FilterOnReturn filterOnReturn = FilterOnReturn::kLast);

    // Runs modally; a confirmation is reported by fileConfirmed while the dialog is still up.
    void Run();
    // A file chosen elsewhere (given to the program): the next run comes back on it.
    void Remember(const QString& file);

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The full path in the platform's own notation.
    void fileConfirmed(const QString& path);
    // NOLINTEND(readability-identifier-naming)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Confirm(const QString& file);
    int SelectedFilterIndex() const;

    QLineEdit* nameField_ = nullptr;
    QStringList descriptions_;
    FilterOnReturn filterOnReturn_;
    QString lastFile_;
    int lastFilterIndex_ = 0;
};

}  // namespace velmo
