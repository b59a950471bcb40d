// Program entry: the application, then the toolbar; the four tool windows when first shown.
#include <array>
#include <csignal>
#include <memory>

#include "Tbx/env.h"
#include "Tbx/fx.h"
#include "Tbx/main.h"
#include "Tbx/texture.h"
#include "Tbx/visual.h"
#include "qt_translations.h"
#include "run_settings.h"
#include "velmo_application.h"

namespace {

// Most runs never show a tool window: built on the first show, they cost the start-up nothing.
template <typename Window>
velmo::MadeOnFirstUse<velmo::ToolWindow> MadeOnFirstShow(
    velmo::TfTbx& toolbar, std::unique_ptr<velmo::ToolWindow>& owner) {
    return velmo::MadeOnFirstUse<velmo::ToolWindow>([&toolbar, &owner] {
        owner = std::make_unique<Window>(&toolbar);
        return owner.get();
    });
}

}  // namespace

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
    // Declared after the toolbar, so that they end before it.
    std::array<std::unique_ptr<velmo::ToolWindow>, 4> made;
    fTbx.SetToolWindows({MadeOnFirstShow<velmo::TfVisual>(fTbx, made[0]),
                         MadeOnFirstShow<velmo::TfTexture>(fTbx, made[1]),
                         MadeOnFirstShow<velmo::TfFX>(fTbx, made[2]),
                         MadeOnFirstShow<velmo::TfEnv>(fTbx, made[3])});

    fTbx.show();
    return app.exec();
}
