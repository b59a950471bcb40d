#include "Tbx/desktop_integration.h"

#include <QTimer>

#include "Tbx/accessible_toolbar.h"
#include "Tbx/desktop_input.h"
#include "Tbx/main.h"
#include "Tbx/mpris_service.h"

namespace velmo {

void SetUpDesktopIntegration(TfTbx& toolbar) {
    new DesktopInput(toolbar);
    auto* readers = new AccessibleToolbar(toolbar);
    auto* mpris = new MprisService(toolbar);
    // After the tick's own work, so both see the state that the tick has shown.
    auto* tick = toolbar.findChild<QTimer*>(QStringLiteral("tmControl"));
    QObject::connect(tick, &QTimer::timeout, readers, &AccessibleToolbar::Refresh);
    QObject::connect(tick, &QTimer::timeout, mpris, &MprisService::Refresh);
}

}  // namespace velmo
