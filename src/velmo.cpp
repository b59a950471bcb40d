// Program entry: the application, then the toolbar, then the four tool windows, hidden.
#include <csignal>

#include "Tbx/env.h"
#include "Tbx/fx.h"
#include "Tbx/main.h"
#include "Tbx/texture.h"
#include "Tbx/visual.h"
#include "qt_translations.h"
#include "run_settings.h"
#include "velmo_application.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // The toolbar keeps no handles of its modules; the system reaps them when they end.
    struct sigaction reap {};
    reap.sa_handler = SIG_DFL;
    reap.sa_flags = SA_NOCLDWAIT;
    sigaction(SIGCHLD, &reap, nullptr);
#endif
    velmo::KeepQtSettingsForTheRun();
    velmo::VelmoApplication app(argc, argv);
    velmo::LoadQtTranslations();

    velmo::TfTbx fTbx(velmo::CreateSystemWaveOut());
    velmo::TfVisual fVisual(&fTbx);
    velmo::TfTexture fTexture(&fTbx);
    velmo::TfFX fFX(&fTbx);
    velmo::TfEnv fEnv(&fTbx);
    fTbx.SetToolWindows({&fVisual, &fTexture, &fFX, &fEnv});

    fTbx.show();
    return app.exec();
}
