// One line of the verdict: a check, how it went, how long it took and what the slot held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo::conform {

enum class Outcome { kPass, kFail, kSkipped };

std::string_view OutcomeName(Outcome outcome);

struct CheckRow {
    std::string id;
    std::string title;
    bool required = true;
    Outcome outcome = Outcome::kSkipped;
    double seconds = 0;
    std::string detail;
    std::optional<std::string> slot;  // what the slot held when the check failed

    void Pass(std::string text) {
        outcome = Outcome::kPass;
        detail = std::move(text);
    }
    void Fail(std::string text, std::optional<std::string> held = std::nullopt) {
        outcome = Outcome::kFail;
        detail = std::move(text);
        slot = std::move(held);
    }
    void Skip(std::string reason) {
        outcome = Outcome::kSkipped;
        detail = std::move(reason);
    }
};

}  // namespace velmo::conform
