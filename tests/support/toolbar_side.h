// Test support: the toolbar's side of the slot, which sends commands and takes reports.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "channel/mailbox_store.h"

namespace kvo::testing {

using std::chrono::milliseconds;

// One report of the module, as the toolbar cuts it.
struct Report {
    std::string property;  // "Length", "Position" or "State"
    std::string value;
    int Milliseconds() const;
};

// The toolbar's view of the slot: it writes commands and takes the "Tbx" reports.
class ToolbarSide {
  public:
    explicit ToolbarSide(const std::filesystem::path& config_home);

    void Send(const std::string& message);
    std::string Slot() const;
    std::filesystem::path SlotFile() const;

    // Polls until the slot no longer holds message; false if it still does after timeout.
    bool WaitTaken(const std::string& message, milliseconds timeout = milliseconds(2000));
    // Takes reports until one matches; every report taken is kept in Taken().
    std::optional<Report> WaitFor(const std::function<bool(const Report&)>& match,
                                  milliseconds timeout);
    std::optional<Report> WaitFor(const std::string& property, milliseconds timeout);
    // Every report taken during a fixed span of time.
    std::vector<Report> Gather(milliseconds span);

    const std::vector<Report>& Taken() const { return taken_; }

  private:
    std::optional<Report> TakeReport();

    velmo::MailboxStore store_;
    std::filesystem::path configHome_;
    std::vector<Report> taken_;
};

bool IsPosition(const Report& report);
bool AnyPosition(const std::vector<Report>& reports);

}  // namespace kvo::testing
