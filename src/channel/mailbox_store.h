// The command mailbox: one shared text slot that the toolbar, its dialogs and the modules write.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmo {

// A store open on the "Ulvo" key (the registry on Windows, a folder tree elsewhere).
// Every operation is a complete access with no caching; failures raise velmo::Error.
class MailboxStore {
  public:
    static constexpr std::string_view kSection = "Velmo";
    static constexpr std::string_view kValue = "coma";

    MailboxStore();
    ~MailboxStore();
    MailboxStore(const MailboxStore&) = delete;
    MailboxStore& operator=(const MailboxStore&) = delete;

    // Opens (creating when missing) the store's root; a failure is not reported.
    void Open();
    // Replaces the whole value; the empty text frees the slot and keeps the value present.
    // Value names are case-insensitive: "coma" and "Coma" are the same value.
    void Write(std::string_view text, std::string_view value = kValue);
    // The stored text, or fallback when the section or the value does not exist.
    std::string Read(std::string_view fallback, std::string_view value = kValue) const;

  private:
    struct Backend;
    std::unique_ptr<Backend> backend_;
};

// Error texts of the store; %s is the section or value name.
inline constexpr std::string_view kCreateKeyFailed = "Failed to create key %s";
inline constexpr std::string_view kSetDataFailed = "Failed to set data for '%s'";
inline constexpr std::string_view kGetDataFailed = "Failed to get data for '%s'";
inline constexpr std::string_view kInvalidDataType = "Invalid data type for '%s'";

}  // namespace velmo
