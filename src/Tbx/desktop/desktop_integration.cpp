#include "Tbx/desktop/desktop_integration.h"

#include <QTimer>

#include "Tbx/desktop/accessible_toolbar.h"
#include "Tbx/desktop/desktop_input.h"
#include "Tbx/desktop/mpris_service.h"
#include "Tbx/main.h"

namespace velmo {

void SetUpDesktopIntegration(TfTbx& toolbar) {
    new DesktopInput(toolbar);
    auto* readers = new AccessibleToolbar(toolbar);
    auto* mpris = new MprisService(toolbar);
    // After the tick's own work, so both see the state that the tick has shown.
    auto* tick = toolbar.findChild<QTimer*>(QStringLiteral("tmControl"));
    QObject::connect(tick, &QTimer::timeout, readers, &AccessibleToolbar::AnnounceChanges);
    QObject::connect(tick, &QTimer::timeout, mpris, &MprisService::AnnounceChanges);
}

}  // namespace velmo
