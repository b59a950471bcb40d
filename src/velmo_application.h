// The application object: title "Velmo" and the one place where errors reach the user.
#pragma once

#include <QApplication>
#include <QSet>
#include <QString>
#include <exception>

namespace velmo {

class VelmoApplication : public QApplication {
    Q_OBJECT

  public:
    VelmoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the standard error box; while a box with the same text is open, nothing more.
    void ReportError(const QString& text);

  Q_SIGNALS:
    // Emitted for every reported error, shown or folded into an open box (tests listen here).
    void errorReported(const QString& text);

  private:
    QSet<QString> openBoxes_;
};

// Reports through the running VelmoApplication (a plain QApplication only logs it).
void ReportError(const QString& text);

// Connects signal to a handler of receiver. A failure ends the handler and goes to the error
// report right here, so that no exception unwinds through Qt's delivery of the signal.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        try {
            (receiver->*handler)(args...);
        } catch (const std::exception& error) {
            ReportError(QString::fromStdString(error.what()));
        }
    });
}

// Caption "Velmo", error icon, a "." appended when the text does not end in one.
QString ErrorBoxText(const QString& text);

}  // namespace velmo
