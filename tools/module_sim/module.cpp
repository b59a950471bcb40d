#include "module.h"

#include <charconv>
#include <cstdio>

namespace velmo {

namespace {

bool IsRelease(const MessageFields& message) {
    return message.object == "Window" && message.property == "Free";
}

}  // namespace

Module::Module(ModuleSettings settings, MailboxStore& store, EventLog& log)
    : settings_(std::move(settings)),
      store_(store),
      log_(log),
      player_(settings_.length, settings_.positionEvery, reports_) {}

bool Module::Poll(Clock::time_point now) {
    player_.Advance(now);
    std::string text;
    try {
        text = store_.Read("");
    } catch (const Error& error) {
        Complain(error);
        return true;
    }
    if (text.empty()) {
        SendReport();
        return true;
    }
    const MessageFields message = SplitMessage(text);
    if (message.target != settings_.tag || (IsRelease(message) && settings_.ignoreFree)) {
        return true;
    }
    return !Take(text) || Obey(message, now);
}

bool Module::Take(const std::string& text) {
    try {
        // Another writer may have replaced the message since it was read; its text must stay.
        if (store_.Read("") != text) {
            return false;
        }
        store_.Write("");
    } catch (const Error& error) {
        Complain(error);
        return false;
    }
    log_.Add("took", text);
    return true;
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
        std::int64_t position = 0;
        const char* end = message.value.data() + message.value.size();
        const auto parsed = std::from_chars(message.value.data(), end, position);
        if (parsed.ec == std::errc{} && parsed.ptr == end) {
            player_.Seek(position, now);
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

void Module::SendReport() {
    if (reports_.Empty()) {
        return;
    }
    try {
        store_.Write(reports_.Front());
    } catch (const Error& error) {
        Complain(error);
        return;
    }
    log_.Add("report", reports_.Front());
    reports_.Pop();
}

void Module::Complain(const Error& error) {
    if (complaints_.insert(error.what()).second) {
        std::fprintf(stderr, "module-sim %s: %s\n", settings_.tag.c_str(), error.what());
    }
}

}  // namespace velmo
