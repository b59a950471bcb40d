#include "Tbx/dialogs/repeated_message.h"

namespace velmo {

RepeatedMessage::~RepeatedMessage() {
    turns_.Leave(this);
}

void RepeatedMessage::Send(MailboxStore& store, const std::string& text) {
    if (text != last_) {
        turns_.Leave(this);
        store.Write(text);
        last_ = text;
        return;
    }
    if (turns_.Ask(this) &&
        store.WriteIf([](const std::string& slot) { return slot.empty(); }, text)) {
        turns_.Leave(this);
    }
}

}  // namespace velmo
