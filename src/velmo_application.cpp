#include "velmo_application.h"

#include <exception>

#include "Tbx/errors/error_sink.h"

namespace velmo {

VelmoApplication::VelmoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The name only: a display name would be appended to every window's title.
    setApplicationName(QStringLiteral("Velmo"));
    // Desktops that match windows to their menu entry by its file name (Wayland's app id).
    setDesktopFileName(QStringLiteral("velmo"));
    InstallErrorSink([this](const QString& text) { ShowError(text); });
}

VelmoApplication::~VelmoApplication() {
    InstallErrorSink({});
}

bool VelmoApplication::notify(QObject* receiver, QEvent* event) {
    // A failing handler is cut short here; the program carries on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
    return true;
}

void VelmoApplication::ShowError(const QString& text) {
    const QString shown = ErrorBoxText(text);
    Q_EMIT errorReported(shown);
    errorBox_.Add(shown);
}

}  // namespace velmo
