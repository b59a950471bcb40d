#include "support/toolbar_side.h"

#include <stdlib.h>

#include <algorithm>

#include <stdexcept>
#include <thread>

#include "channel/fields.h"
#include "channel/messages.h"
#include "channel/toolbar_link.h"
#include "support/waiting.h"

namespace kvo::testing {

namespace {

constexpr milliseconds kPollStep(2);

}  // namespace

int Report::Milliseconds() const {
    const auto parsed = velmo::ParseInt32(value);
    if (!parsed) {
        throw std::runtime_error("not a number of milliseconds: " + value);
    }
    return *parsed;
}

bool IsPosition(const Report& report) {
    return report.property == "Position";
}

bool AnyPosition(const std::vector<Report>& reports) {
    return std::any_of(reports.begin(), reports.end(), IsPosition);
}

ToolbarSide::ToolbarSide(const std::filesystem::path& config_home) : configHome_(config_home) {
    ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    store_.Open();
}

void ToolbarSide::Send(const std::string& message) {
    velmo::ToolbarLink(store_).Send(message);
}

std::string ToolbarSide::Slot() const {
    return store_.Read("");
}

std::filesystem::path ToolbarSide::SlotFile() const {
    return configHome_ / "Ulvo" / velmo::MailboxStore::kSection / velmo::MailboxStore::kValue;
}

bool ToolbarSide::WaitTaken(const std::string& message, milliseconds timeout) {
    return velmo::test::Eventually([&] { return Slot() != message; }, timeout);
}

std::optional<Report> ToolbarSide::TakeReport() {
    const auto taken = velmo::ToolbarLink(store_).TakeReport();
    if (!taken) {
        return std::nullopt;
    }
    const bool closed = taken->fields.object == velmo::kWindowObject &&
                        taken->fields.property == velmo::kClosedProperty;
    if (taken->fields.object != "File" && !closed) {
        throw std::runtime_error("unexpected report: " + taken->text);
    }
    taken_.push_back({taken->fields.property, taken->fields.value});
    return taken_.back();
}

std::optional<Report> ToolbarSide::WaitFor(const std::function<bool(const Report&)>& match,
                                           milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto report = TakeReport(); report && match(*report)) {
            return report;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return std::nullopt;
}

std::optional<Report> ToolbarSide::WaitFor(const std::string& property, milliseconds timeout) {
    return WaitFor([&](const Report& report) { return report.property == property; }, timeout);
}

std::vector<Report> ToolbarSide::Gather(milliseconds span) {
    const std::size_t first = taken_.size();
    WaitFor([](const Report&) { return false; }, span);
    return {taken_.begin() + static_cast<std::ptrdiff_t>(first), taken_.end()};
}

}  // namespace kvo::testing
