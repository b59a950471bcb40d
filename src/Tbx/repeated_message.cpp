#include "Tbx/repeated_message.h"

namespace velmo {

void RepeatedMessage::Send(MailboxStore& store, const std::string& text) {
    if (text != last_) {
        store.Write(text);
        last_ = text;
        return;
    }
    store.WriteIf([](const std::string& slot) { return slot.empty(); }, text);
}

}  // namespace velmo
