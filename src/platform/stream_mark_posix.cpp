#include <algorithm>
#include <array>

#include "platform/stream_mark.h"

namespace velmo {

namespace {

constexpr std::array<std::string_view, 2> kPropertyVariables = {"PULSE_PROP", "PIPEWIRE_PROPS"};

std::string Mark() {
    std::string mark(kStreamMarkKey);
    mark.append("=").append(kStreamMarkValue).append(" ").append(kStreamRestoreProperty);
    return mark;
}

}  // namespace

std::string WithStreamMark(std::string_view properties) {
    const auto last = properties.find_last_not_of(" \t\n");
    if (last == std::string_view::npos) {
        return Mark();
    }
    std::string marked(properties.substr(0, last + 1));
    // A braced list (PipeWire's object form) takes the mark inside its braces.
    if (marked.back() == '}') {
        marked.pop_back();
        marked.append(" ").append(Mark()).append(" }");
        return marked;
    }
    return marked + " " + Mark();
}

std::vector<std::string> MarkedEnvironment(const char* const* environment) {
    std::vector<std::string> marked;
    std::array<bool, kPropertyVariables.size()> seen{};
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto variable = std::find_if(
            kPropertyVariables.begin(), kPropertyVariables.end(), [&](std::string_view name) {
                return text.size() > name.size() && text.starts_with(name) &&
                       text[name.size()] == '=';
            });
        if (variable == kPropertyVariables.end()) {
            marked.emplace_back(text);
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(variable - kPropertyVariables.begin());
        if (seen[index]) {
            continue;
        }
        seen[index] = true;
        marked.push_back(std::string(*variable) + "=" +
                         WithStreamMark(text.substr(variable->size() + 1)));
    }
    for (std::size_t i = 0; i < kPropertyVariables.size(); ++i) {
        if (!seen[i]) {
            marked.push_back(std::string(kPropertyVariables[i]) + "=" + Mark());
        }
    }
    return marked;
}

}  // namespace velmo
