#include "channel/toolbar_link.h"

#include "channel/fields.h"
#include "channel/messages.h"

namespace velmo {

std::optional<TakenMessage> ToolbarLink::TakeReport() {
    std::string text = store_.Read("");
    MessageFields fields = SplitMessage(text);
    if (text.empty() || fields.target != kTagToolbar || !Take(text)) {
        return std::nullopt;
    }
    return TakenMessage{std::move(text), std::move(fields)};
}

bool ToolbarLink::Take(std::string_view message, std::string_view fallback) {
    return store_.WriteIfHolds(message, "", fallback);
}

}  // namespace velmo
