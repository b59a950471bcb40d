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
      loop_(store, settings_.tag, "module-sim " + settings_.tag),
      player_(settings_.length, settings_.positionEvery, loop_.Reports()) {
    if (settings_.ignoreFree) {
        loop_.Link().LeaveWhen(IsRelease);
    }
    loop_.Link().OnReportWritten([this](const std::string& report) { log_.Add("report", report); });
    loop_.OnCommand([this](const TakenMessage& taken) {
        log_.Add("took", taken.text);
        Obey(taken.fields, Clock::now());
    });
    loop_.SetTicker([this](Clock::time_point now) {
        player_.Advance(now);
        return player_.NextDue();
    });
}

void Module::Run() {
    loop_.EndOnStopSignals();
    loop_.Run();
}

void Module::Obey(const MessageFields& message, Clock::time_point now) {
    const auto command = ReadFileCommand(message);
    if (!command) {
        return;  // scene commands: taken and logged, nothing to pretend
    }
    if (std::holds_alternative<FreeWindow>(*command)) {
        loop_.End();
        return;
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
}

}  // namespace velmo
