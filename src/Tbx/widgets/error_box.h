// The one error box: caption "Velmo", error icon. Errors that come while it is open join it
// instead of opening another window: the newest as its text, a few before it below, and how
// many more there were.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QMessageBox;

namespace velmo {

class ErrorBox : public QObject {
    Q_OBJECT

  public:
    static constexpr int kEarlierShown = 3;

    using QObject::QObject;
    ~ErrorBox() override;

    // Shows text, or adds it to the open box; a text the open box already holds is not added
    // again.
    void Add(const QString& text);

  private:
    void Show();

    QPointer<QMessageBox> box_;
    QStringList texts_;  // since the box opened, oldest first
};

// A "." appended when the text does not end in one.
QString ErrorBoxText(const QString& text);

}  // namespace velmo
