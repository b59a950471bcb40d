#include "module.h"

#include <variant>

#include "channel/module_command.h"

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
    const auto command = ReadFileCommand(message);
    if (!command) {
        return true;  // scene commands: taken and logged, nothing to pretend
    }
    if (std::holds_alternative<FreeWindow>(*command)) {
        return false;
    }
    if (std::holds_alternative<OpenFile>(*command)) {
        player_.Open(now);
    } else if (std::holds_alternative<PlayFile>(*command)) {
        player_.Play(now);
    } else if (std::holds_alternative<PauseFile>(*command)) {
        player_.Pause(now);
    } else if (std::holds_alternative<StopFile>(*command)) {
        player_.Stop();
    } else if (const auto* seek = std::get_if<SeekFile>(&*command)) {
        player_.Seek(seek->milliseconds, now);
    }
    return true;
}

}  // namespace velmo
