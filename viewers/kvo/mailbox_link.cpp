#include "mailbox_link.h"

#include <iostream>

#include "channel/error.h"
#include "command.h"

namespace kvo {

std::optional<std::string> MailboxLink::Poll(ReportQueue& reports) {
    try {
        return PollOnce(reports);
    } catch (const velmo::Error& error) {
        if (told_errors_.insert(error.what()).second) {
            std::cerr << "Kvo: " << error.what() << '\n';
        }
        return std::nullopt;
    }
}

std::optional<std::string> MailboxLink::PollOnce(ReportQueue& reports) {
    const std::string text = store_.Read("");
    if (text.empty()) {
        if (!reports.Empty()) {
            store_.Write(reports.Front());
            reports.Pop();
        }
        return std::nullopt;
    }
    if (!IsForPlayer(text)) {
        return std::nullopt;
    }
    // Clearing only what was read keeps a message written since then for its reader.
    if (store_.Read("") == text) {
        store_.Write("");
    }
    return text;
}

}  // namespace kvo
