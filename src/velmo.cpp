// Program entry: the application, then the toolbar; the four tool windows when first shown.
#include <QSocketNotifier>
#include <array>
#include <cstdio>
#include <memory>

#include "Tbx/desktop/bring_to_front.h"
#include "Tbx/desktop/desktop_integration.h"
#include "Tbx/desktop/given_file.h"
#include "Tbx/desktop/hand_over_message.h"
#include "Tbx/desktop/session_messages.h"
#include "Tbx/desktop/session_toolbar.h"
#include "Tbx/dialogs/env.h"
#include "Tbx/dialogs/fx.h"
#include "Tbx/dialogs/texture.h"
#include "Tbx/dialogs/visual.h"
#include "Tbx/errors/error_sink.h"
#include "Tbx/file_refusal.h"
#include "Tbx/main.h"
#include "information_options.h"
#include "platform/session_folder.h"
#include "qt_translations.h"
#include "run_settings.h"
#include "runtime/stop_signals.h"
#include "velmo_application.h"

namespace {

// Most runs never show a tool window: built on the first show, they cost the start-up nothing.
// shared: what the toolbar hands the window besides itself.
template <typename Window, typename... Shared>
velmo::MadeOnFirstUse<velmo::ToolWindow> MadeOnFirstShow(velmo::TfTbx& toolbar,
                                                         std::unique_ptr<velmo::ToolWindow>& owner,
                                                         Shared&... shared) {
    return velmo::MadeOnFirstUse<velmo::ToolWindow>([&toolbar, &owner, &shared...] {
        owner = std::make_unique<Window>(&toolbar, shared...);
        return owner.get();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = velmo::AnswerInformationOption(argc, argv)) {
        return *answered;
    }
    velmo::KeepQtSettingsForTheRun();
    velmo::VelmoApplication app(argc, argv);
    velmo::LoadTranslations(velmo::UserUiLanguage());

    const QStringList given = velmo::GivenFiles(velmo::ArgumentsAsGiven(argc, argv));
    const velmo::SessionFolder folder = velmo::ChooseSessionFolder();
    if (!folder.refused.empty()) {
        std::fprintf(stderr, "velmo: %s\n", folder.refused.c_str());
    }
    velmo::SessionToolbar session(QString::fromStdString(folder.path));
    // A path too long for the slot or for the hand-over is refused here, not handed over.
    QStringList handed;
    QStringList tooLong;
    for (const QString& path : given) {
        const bool fits = velmo::FitsAnOpenCommand(path) && velmo::FitsAHandOver(path);
        (fits ? handed : tooLong) << path;
    }
    switch (session.TakeOrHandOver(handed)) {
        case velmo::SessionToolbar::Start::kHandedOver:
            if (tooLong.isEmpty()) {
                return 0;
            }
            for (const QString& path : tooLong) {
                velmo::ReportError(velmo::PathTooLongText(path));
            }
            app.exec();  // until the box is closed
            return 1;
        case velmo::SessionToolbar::Start::kNoAnswer:
            std::fprintf(stderr, "velmo: %s\n", qPrintable(velmo::NoAnswerMessage()));
            return 1;
        case velmo::SessionToolbar::Start::kFirst:
            break;
    }

    velmo::TfTbx fTbx(velmo::CreateSystemWaveOut());
    velmo::SetUpDesktopIntegration(fTbx);
    // Declared after the toolbar, so that they end before it.
    std::array<std::unique_ptr<velmo::ToolWindow>, 4> made;
    fTbx.SetToolWindows({MadeOnFirstShow<velmo::TfVisual>(fTbx, made[0], fTbx.Turns()),
                         MadeOnFirstShow<velmo::TfTexture>(fTbx, made[1]),
                         MadeOnFirstShow<velmo::TfFX>(fTbx, made[2]),
                         MadeOnFirstShow<velmo::TfEnv>(fTbx, made[3], fTbx.Turns())});

    // A logout or a kill ends the toolbar as its exit glyph does: the module is released.
    if (const int stops = velmo::WatchStopSignals(); stops >= 0) {
        auto* notifier = new QSocketNotifier(stops, QSocketNotifier::Read, &app);
        velmo::ConnectHandler(notifier, &QSocketNotifier::activated, &fTbx,
                              &velmo::TfTbx::lbExitClick);
    }

    QObject::connect(&session, &velmo::SessionToolbar::openAsked, &fTbx,
                     [&fTbx](const QStringList& paths) {
                         velmo::RunReporting([&] { velmo::OpenGivenFiles(fTbx, paths); });
                     });
    QObject::connect(&session, &velmo::SessionToolbar::raiseAsked, &fTbx,
                     [&fTbx] { velmo::BringToFront(fTbx); });
    // Without the socket this toolbar still runs; later starts then wait for it in vain, until
    // it listens again.
    if (!folder.path.empty() && !session.Serve()) {
        std::fprintf(stderr, "velmo: %s\n", qPrintable(velmo::UnreachableMessage()));
    }

    fTbx.show();
    velmo::RunReporting([&] { velmo::OpenGivenFiles(fTbx, given); });
    return app.exec();
}
