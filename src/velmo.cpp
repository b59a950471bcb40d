// Program entry: the application, then the toolbar, then the four tool windows, hidden.
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

#include "Tbx/env.h"
#include "Tbx/error_sink.h"
#include "Tbx/fx.h"
#include "Tbx/main.h"
#include "Tbx/texture.h"
#include "Tbx/visual.h"
#include "platform/stop_signals.h"
#include "velmo_application.h"

int main(int argc, char** argv) {
    velmo::VelmoApplication app(argc, argv);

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
    const int status = app.exec();
    // Nothing is left to save: the process ends without waiting for the sound server's thread
    // or for the windows to be torn down.
    std::fflush(nullptr);
    std::_Exit(status);
}
