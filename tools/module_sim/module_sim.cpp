// module-sim: a scripted viewer module for tests and for running the toolbar without real ones.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "event_log.h"
#include "module.h"
#include "module_tag.h"
#include "platform/module_start.h"
#include "runtime/module_lifetime.h"
#include "runtime/stop_signals.h"

namespace {

constexpr const char* kUsage =
    "usage: module-sim [--tag TAG]\n"
    "\n"
    "A pretend viewer module. It answers to the tag of its file name (Kvo.exe: Kvo,\n"
    "Hux.exe: Zyn) or to --tag, takes its messages from the command mailbox and plays\n"
    "pretend media, reporting length, position and the end of playback to Tbx.\n"
    "\n"
    "environment:\n"
    "  VELMO_MODULE_LOG        file to append one line per event to\n"
    "  VELMO_SIM_LENGTH        length of every opened file in ms (10000)\n"
    "  VELMO_SIM_POSITION_MS   ms between position reports while playing, 0 for none (250)\n"
    "  VELMO_SIM_IGNORE_FREE   1: never take the release message and keep running\n"
    "  VELMO_SIM_START_DELAY_MS  ms to wait before the first look at the mailbox (0)\n"
    "  VELMO_SIM_OUTLIVE_STARTER 1: run on when the process that started it ends, as the\n"
    "                          module a launcher hands over to does\n";

// A non-negative whole number from the environment, or fallback when unset or unusable.
std::int32_t Setting(const char* name, std::int32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return fallback;
    }
    const auto value = velmo::ParseInt32(text);
    if (!value || *value < 0) {
        std::fprintf(stderr, "module-sim: %s='%s' is not a number of ms, using %d\n", name, text,
                     fallback);
        return fallback;
    }
    return *value;
}

// A setting of the environment that is on only when it is "1".
bool FlagSetting(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr && std::string_view(text) == "1";
}

std::string WorkingDirectory() {
    char* cwd = ::getcwd(nullptr, 0);
    std::string text = cwd != nullptr ? cwd : "?";
    std::free(cwd);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    velmo::ModuleSettings settings;
    settings.tag = velmo::TagFromProgramName(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--tag" && i + 1 < argc) {
            settings.tag = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "module-sim: unexpected argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    settings.length = Setting("VELMO_SIM_LENGTH", settings.length);
    settings.positionEvery = std::chrono::milliseconds(Setting(
        "VELMO_SIM_POSITION_MS", static_cast<std::int32_t>(settings.positionEvery.count())));
    settings.ignoreFree = FlagSetting("VELMO_SIM_IGNORE_FREE");

    const std::chrono::milliseconds startDelay(Setting("VELMO_SIM_START_DELAY_MS", 0));

    // A stop request during the start delay waits in the stop pipe for the module's first step.
    velmo::WatchStopSignals();
    if (FlagSetting("VELMO_SIM_OUTLIVE_STARTER")) {
        // Handed over to by a launcher: the toolbar it names is not its parent.
        ::unsetenv(std::string(velmo::kStarterVariable).c_str());
    } else {
        velmo::EndWithStarter();
    }
    velmo::EventLog log(std::getenv("VELMO_MODULE_LOG"), settings.tag);
    log.Add("start", "cwd=" + WorkingDirectory());
    std::this_thread::sleep_for(startDelay);
    velmo::MailboxStore store;
    store.Open();
    velmo::Module module(settings, store, log);
    module.Run();
    log.Add("exit");
    return 0;
}
