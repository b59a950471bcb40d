// Program entry: the application, then the toolbar, then the four tool windows, hidden.
#include <QSocketNotifier>

#include "Tbx/env.h"
#include "Tbx/error_sink.h"
#include "Tbx/fx.h"
#include "Tbx/main.h"
#include "Tbx/texture.h"
#include "Tbx/visual.h"
#include "platform/stop_signals.h"
#include "qt_translations.h"
#include "run_settings.h"
#include "velmo_application.h"

int main(int argc, char** argv) {
    velmo::KeepQtSettingsForTheRun();
    velmo::VelmoApplication app(argc, argv);
    velmo::LoadQtTranslations();

    velmo::TfTbx fTbx(velmo::CreateSystemWaveOut());
    velmo::TfVisual fVisual(&fTbx);
    velmo::TfTexture fTexture(&fTbx);
    velmo::TfFX fFX(&fTbx);
    velmo::TfEnv fEnv(&fTbx);
    fTbx.SetToolWindows({&fVisual, &fTexture, &fFX, &fEnv});

    // A logout or a kill ends the toolbar as its exit glyph does: the module is released.
    if (const int stops = velmo::WatchStopSignals(); stops >= 0) {
        auto* notifier = new QSocketNotifier(stops, QSocketNotifier::Read, &app);
        velmo::ConnectHandler(notifier, &QSocketNotifier::activated, &fTbx,
                              &velmo::TfTbx::lbExitClick);
    }

    fTbx.show();
    return app.exec();
}
