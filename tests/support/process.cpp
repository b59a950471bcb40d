#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/process_spawn.h"

extern char** environ;

namespace kvo::testing {

namespace {

// The locale a child runs under unless the test names one: VELMO_TEST_LOCALE, by default
// Russian, the product's own language.
std::string TestLocale() {
    const char* chosen = std::getenv("VELMO_TEST_LOCALE");
    return chosen != nullptr && *chosen != '\0' ? chosen : "ru_RU.UTF-8";
}

// The user's locale variables stay out of the child: only LANG and LC_ALL, as a desktop sets them.
bool IsLocaleVariable(std::string_view entry) {
    return entry.starts_with("LANG") || entry.starts_with("LC_");
}

bool Names(const std::vector<std::string>& entries, const std::string& name) {
    for (const auto& entry : entries) {
        if (entry.starts_with(name)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!IsLocaleVariable(text) && !Names(overrides, text.substr(0, text.find('=') + 1))) {
            result.push_back(text);
        }
    }
    for (const std::string name : {"LANG=", "LC_ALL="}) {
        if (!Names(overrides, name)) {
            result.push_back(name + TestLocale());
        }
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// glibc silently falls back to C for a locale that is not generated: a test under it would
// prove nothing.
void RequireLocales(const std::vector<std::string>& environment) {
    for (const auto& entry : environment) {
        if (!IsLocaleVariable(entry) || entry.starts_with("LANGUAGE=")) {
            continue;
        }
        const std::string name = entry.substr(entry.find('=') + 1);
        if (name.empty()) {
            continue;
        }
        const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        if (locale == nullptr) {
            throw std::runtime_error("the locale " + name +
                                     " is not generated on this machine (scripts/deps makes it)");
        }
        ::freelocale(locale);
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::string& error_file) {
    velmo::SpawnSettings settings;
    settings.arguments = arguments;
    settings.environment = EnvironmentWith(environment);
    RequireLocales(*settings.environment);
    settings.output = velmo::ChildStream::Null();
    settings.error = velmo::ChildStream::File(error_file, O_TRUNC);
    settings.closeOthers = false;
    const velmo::Spawned spawned = velmo::SpawnProcess(settings);
    if (spawned.failure != 0) {
        throw std::runtime_error("cannot start " + arguments.at(0));
    }
    pid_ = spawned.pid;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exitStatus_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exitStatus_;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

int RunProgram(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments, {});
    return child.WaitForExit(std::chrono::minutes(1)).value_or(-1);
}

}  // namespace kvo::testing
