// What every platform's store builds from its locked conditional write.
#include "channel/mailbox_store.h"

namespace velmo {

bool MailboxStore::WriteIfHolds(std::string_view expected, std::string_view text,
                                std::string_view fallback, std::string_view value) {
    return WriteIf([expected](const std::string& current) { return current == expected; }, text,
                   fallback, value);
}

}  // namespace velmo
