// Kvo, the media player module: plays what the toolbar's mailbox commands ask for.
#include <QGuiApplication>
#include <clocale>
#include <exception>
#include <iostream>

#include "channel/mailbox_store.h"
#include "module_language.h"
#include "player_loop.h"
#include "runtime/module_lifetime.h"
#include "runtime/stop_signals.h"
#include "test_outputs.h"
#include "video_window_source.h"

int main(int argc, char** argv) {
    // Before Qt starts, which takes a while: a stop meanwhile waits for the loop's first step.
    velmo::WatchStopSignals();
    velmo::EndWithStarter();
    const auto outputs = kvo::ReadTestOutputs();
    const bool showsVideo = !outputs || outputs->video != "null";
    if (!showsVideo) {
        // Tests that need no picture run without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // Qt took the user's locale; libmpv refuses to start under any numeric locale but C.
    std::setlocale(LC_NUMERIC, "C");
    velmo::ChooseModuleLanguage();
    // A window closed by hand only hides; the release message ends the module.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    try {
        kvo::VideoWindowSource windows(showsVideo);
        velmo::MailboxStore store;
        store.Open();
        kvo::PlayerLoop loop(store, windows);
        // exit(), not quit(): quit() first asks every window to close, which only hides ours.
        QObject::connect(&loop, &kvo::PlayerLoop::ended, [] { QGuiApplication::exit(0); });
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << '\n';
        return 1;
    }
}
