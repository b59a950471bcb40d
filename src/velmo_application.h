// The application object: title "Velmo", and the error box that every reported error reaches.
#pragma once

#include <QApplication>
#include <QString>

#include "Tbx/widgets/error_box.h"

namespace velmo {

class VelmoApplication : public QApplication {
    Q_OBJECT

  public:
    VelmoApplication(int& argc, char** argv);
    ~VelmoApplication() override;

    // The last resort for a failure in an event handler that no connection caught.
    bool notify(QObject* receiver, QEvent* event) override;

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // Emitted for every reported error, shown or folded into the open box (tests listen here).
    void errorReported(const QString& text);
    // NOLINTEND(readability-identifier-naming)

  private:
    void ShowError(const QString& text);

    ErrorBox errorBox_;
};

}  // namespace velmo
