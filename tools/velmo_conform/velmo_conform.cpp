// velmo-conform: tells a module author whether their module keeps the mailbox contract.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "base/error.h"
#include "channel/mailbox_store.h"
#include "channel/messages.h"
#include "conformance_run.h"
#include "options.h"
#include "run_summary.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace velmo::conform;

volatile std::sig_atomic_t g_moduleGroup = 0;

// The module lives in a group of its own, out of reach of the terminal's Ctrl-C.
void EndModuleAndQuit(int) {
    if (g_moduleGroup > 0) {
        ::kill(-g_moduleGroup, SIGKILL);
    }
    ::_exit(kCannotRun);
}

void EndModuleOnSignals() {
    struct sigaction action {};
    action.sa_handler = EndModuleAndQuit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The last line the module wrote on its output, to tell why it could not run.
std::string LastLine(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last.empty() ? "" : ": " + last;
}

int Finish(const Options& options, RunSummary& summary) {
    options.json ? PrintJson(summary, stdout) : PrintTable(summary, stdout);
    return summary.exitCode;
}

int CannotRun(const Options& options, RunSummary& summary, std::string reason) {
    summary.exitCode = kCannotRun;
    summary.error = std::move(reason);
    return Finish(options, summary);
}

int Conform(const Options& options) {
    RunSummary summary{options.module, options.tag, {}, {}, "", kAllPassed};
    const fs::path program = fs::absolute(options.module);
    if (!fs::exists(program) || !fs::is_regular_file(program)) {
        return CannotRun(options, summary, fs::exists(program) ? "not a file" : "no such file");
    }
    if (options.media && !fs::is_regular_file(*options.media)) {
        return CannotRun(options, summary, "no media file " + *options.media);
    }
    ScratchFolder scratch;
    // The kit and the module share this private slot, never the user's own.
    ::setenv("XDG_CONFIG_HOME", scratch.Config().c_str(), 1);
    TestMedia media = MakeTestMedia(options.tag, scratch.Media());
    if (options.media) {
        media.opened = {*options.media};
    }
    summary.media = media.opened;

    // Started under the name the toolbar gives it, from a modules folder as after a switch.
    const fs::path link =
        scratch.Modules() / (options.tag == velmo::kTag3D ? "Hux.exe" : "Kvo.exe");
    fs::create_symlink(program, link);

    velmo::MailboxStore store;
    store.Open();
    store.Write("");
    std::optional<ModuleProcess> module;
    try {
        module.emplace(link, scratch.Modules(), scratch.ModuleLog());
    } catch (const std::runtime_error& error) {
        return CannotRun(options, summary, error.what());
    }
    g_moduleGroup = module->Pid();
    ToolbarSide side(store, options.tag, *module);
    ConformanceRun run(options, media, side, *module);
    if (!run.Start()) {
        return CannotRun(options, summary,
                         "it ended before the first message (" + module->HowItEnded() + ")" +
                             LastLine(scratch.ModuleLog()));
    }
    summary.rows = run.Run();
    summary.exitCode = ExitCodeOf(summary.rows);
    module->End();
    g_moduleGroup = 0;
    return Finish(options, summary);
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        if (parsed.error.empty()) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "velmo-conform: %s\n%s", parsed.error.c_str(), kUsage);
        return kCannotRun;
    }
    EndModuleOnSignals();
    try {
        return Conform(*parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmo-conform: %s\n", error.what());
        return kCannotRun;
    }
}
