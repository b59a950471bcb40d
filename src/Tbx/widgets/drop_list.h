// A drop-down list of paths the user picks from (no typing). It reports when its drop-down part
// closes; entries and selections that the program makes itself are never reported as the user's.
// A long path shows its end, where the file name is, and the whole path in its tooltip.
#pragma once

#include <QComboBox>

namespace velmo {

class DropList : public QComboBox {
    Q_OBJECT

  public:
    explicit DropList(QWidget* parent);

    // Appends an entry and leaves the selection as it was, also in an empty list.
    void AppendQuietly(const QString& text);
    void SelectQuietly(int index);

    // NOLINTBEGIN(readability-identifier-naming): named as Qt names a widget's properties
    // The selected entry as the closed list draws it: cut at the start to fit.
    QString shownText() const;
    // NOLINTEND(readability-identifier-naming)

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The drop-down part has closed, by a pick or not; the pick, if any, is already selected.
    void closeUp();
    // NOLINTEND(readability-identifier-naming)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* popup_;
};

}  // namespace velmo
