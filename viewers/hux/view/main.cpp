// Hux, the 3D module: shows the model the toolbar opens and applies its scene commands.
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "channel/mailbox_store.h"
#include "loader_sandbox.h"
#include "module.h"
#include "module_language.h"
#include "runtime/module_lifetime.h"
#include "runtime/stop_signals.h"

namespace {

QtMessageHandler g_qtDefault = nullptr;

// An effect that does not compile is told once, by the module with its log; Qt would add its
// own copy and the whole shader source.
void DropShaderComplaints(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("QOpenGLShader::")) ||
                                 message.startsWith(QLatin1String("*** Problematic")))) {
        return;
    }
    g_qtDefault(type, context, message);
}

// What a handler lets escape must not unwind through Qt: the module says so and goes on.
class ModuleApplication : public QGuiApplication {
  public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QGuiApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Hux: %s\n", error.what());
            return false;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Before Qt starts, which takes a while: a stop meanwhile waits for the loop's first step.
    velmo::WatchStopSignals();
    velmo::EndWithStarter();
    if (const std::string gaps = hux::SandboxGaps(); !gaps.empty()) {
        std::fprintf(stderr, "Hux: %s\n", gaps.c_str());
    }
    g_qtDefault = qInstallMessageHandler(DropShaderComplaints);
    ModuleApplication application(argc, argv);
    // Qt took the user's locale; numbers the module or its libraries read and write keep a point.
    std::setlocale(LC_NUMERIC, "C");
    velmo::ChooseModuleLanguage();
    // A window closed by hand only hides; the toolbar's release message ends the module.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    try {
        velmo::MailboxStore store;
        store.Open();
        hux::Module module(store, hux::DefaultLoaderSettings());
        // exit(), not quit(): quit() first asks every window to close, which only hides ours.
        QObject::connect(&module, &hux::Module::freed, &application,
                         [] { QGuiApplication::exit(0); });
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Hux: %s\n", error.what());
        return 1;
    }
}
