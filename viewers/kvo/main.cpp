// Kvo, the media player module: plays what the toolbar's mailbox commands ask for.
#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "channel/mailbox_store.h"
#include "channel/module_lifetime.h"
#include "player_loop.h"
#include "test_outputs.h"
#include "video_window.h"

namespace {

// The window video is drawn into; none where there is no OpenGL, and then audio still plays.
std::unique_ptr<kvo::VideoWindow> MakeVideoWindow() {
    try {
        return std::make_unique<kvo::VideoWindow>();
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << "; video is not shown\n";
        return nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    velmo::EndWithStarter();
    const auto outputs = kvo::ReadTestOutputs();
    const bool showsVideo = !outputs || outputs->video != "null";
    if (!showsVideo) {
        // Tests that need no picture run without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // A window closed by hand only hides; the release message ends the module.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    try {
        const auto window = showsVideo ? MakeVideoWindow() : nullptr;
        velmo::MailboxStore store;
        store.Open();
        kvo::PlayerLoop loop(store, window.get());
        // exit(), not quit(): quit() first asks every window to close, which only hides ours.
        QObject::connect(&loop, &kvo::PlayerLoop::ended, [] { QGuiApplication::exit(0); });
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << '\n';
        return 1;
    }
}
