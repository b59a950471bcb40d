#include "module.h"

namespace velmo {

namespace {

bool IsRelease(const MessageFields& message) {
    return message.object == "Window" && message.property == "Free";
}

}  // namespace

Module::Module(ModuleSettings settings, MailboxStore& store, EventLog& log)
    : settings_(std::move(settings)),
      log_(log),
      link_(store, settings_.tag, "module-sim " + settings_.tag),
      player_(settings_.length, settings_.positionEvery, link_.Reports()) {
    if (settings_.ignoreFree) {
        link_.LeaveWhen(IsRelease);
    }
    link_.OnReportWritten([this](const std::string& report) { log_.Add("report", report); });
}

bool Module::Poll(Clock::time_point now) {
    player_.Advance(now);
    const auto taken = link_.Poll();
    if (!taken) {
        return true;
    }
    log_.Add("took", taken->text);
    return Obey(taken->fields, now);
}

bool Module::Obey(const MessageFields& message, Clock::time_point now) {
    if (IsRelease(message)) {
        return false;
    }
    if (message.object != "File") {
        return true;  // scene commands: taken and logged, nothing to pretend
    }
    if (message.property == "Open") {
        player_.Open(now);
    } else if (message.property == "State") {
        ObeyState(message.value, now);
    } else if (message.property == "Position") {
        if (const auto position = ParseInt64(message.value)) {
            player_.Seek(*position, now);
        }
    }
    return true;
}

void Module::ObeyState(const std::string& state, Clock::time_point now) {
    if (state == "Play") {
        player_.Play(now);
    } else if (state == "Pause") {
        player_.Pause(now);
    } else if (state == "Stop") {
        player_.Stop();
    }
}

}  // namespace velmo
