// The file-open dialog of a tool window: Qt's own dialog, run modally, for one file that need
// not exist. It comes back on the last confirmed file and filter entry.
#pragma once

#include <QFileDialog>

namespace velmo {

class OpenDialog : public QFileDialog {
    Q_OBJECT

  public:
    // filter: "description|patterns|description|patterns...", patterns separated by ";".
    OpenDialog(const QString& filter, QWidget* parent);

    // Runs modally; a confirmation is reported by fileConfirmed while the dialog is still up.
    void Run();

  Q_SIGNALS:
    // The full path in the platform's own notation.
    void fileConfirmed(const QString& path);

  private:
    void Confirm(const QString& file);
    int SelectedFilterIndex() const;

    QStringList descriptions_;
    QString lastFile_;
    int lastFilterIndex_ = 0;
};

}  // namespace velmo
