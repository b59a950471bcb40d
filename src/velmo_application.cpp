#include "velmo_application.h"

#include <QMessageBox>

#include "channel/error.h"

namespace velmo {

VelmoApplication::VelmoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The name only: a display name would be appended to every window's title.
    setApplicationName(QStringLiteral("Velmo"));
}

QString ErrorBoxText(const QString& text) {
    return text.endsWith(u'.') ? text : text + u'.';
}

void ReportError(const QString& text) {
    if (auto* app = qobject_cast<VelmoApplication*>(QCoreApplication::instance())) {
        app->ReportError(text);
    } else {
        qWarning("%s", qPrintable(text));
    }
}

bool VelmoApplication::notify(QObject* receiver, QEvent* event) {
    // A failing handler is cut short here; the program carries on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        ReportError(QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
    return true;
}

void VelmoApplication::ReportError(const QString& text) {
    const QString shown = ErrorBoxText(text);
    Q_EMIT errorReported(shown);
    // A timer that fails on every tick must not stack up boxes.
    if (openBoxes_.contains(shown)) {
        return;
    }
    openBoxes_.insert(shown);
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Velmo"), shown, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, shown] { openBoxes_.remove(shown); });
    box->show();
}

}  // namespace velmo
