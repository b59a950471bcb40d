// The file-open dialog of a tool window: Qt's own dialog, run modally, for one file that need
// not exist. It comes back on the last confirmed file and filter entry, the name selected, so
// that whatever the user types replaces it.
#pragma once

#include <QFileDialog>

class QLineEdit;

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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Confirm(const QString& file);
    int SelectedFilterIndex() const;

    QLineEdit* nameField_ = nullptr;
    QStringList descriptions_;
    QString lastFile_;
    int lastFilterIndex_ = 0;
};

}  // namespace velmo
