// The command mailbox: one shared text slot that the toolbar, its dialogs and the modules write.
#pragma once

#include <functional>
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
    // The writers' lock beside the slot (POSIX); Windows locks a named mutex of the same name.
    static constexpr std::string_view kLockFileName = "coma.lock";
    // The longest text the slot holds, in bytes: a longer one cannot be read back.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    MailboxStore();
    ~MailboxStore();
    MailboxStore(const MailboxStore&) = delete;
    MailboxStore& operator=(const MailboxStore&) = delete;

    // Opens (creating when missing) the store's root; a failure is not reported.
    void Open();
    // Replaces the whole value; the empty text frees the slot and keeps the value present.
    // Value names are case-insensitive: "coma" and "Coma" are the same value.
    // Every write holds the writers' lock, so it cannot fall between another writer's check
    // and write.
    void Write(std::string_view text, std::string_view value = kValue);
    // Under the writers' lock: writes text only while accepts(the value read with fallback)
    // holds, and tells whether it wrote.
    bool WriteIf(const std::function<bool(const std::string&)>& accepts, std::string_view text,
                 std::string_view fallback = "", std::string_view value = kValue);
    // Writes text only while the value still reads as expected (missing reads as fallback).
    bool WriteIfHolds(std::string_view expected, std::string_view text,
                      std::string_view fallback = "", std::string_view value = kValue);
    // The stored text, or fallback when the section or the value does not exist.
    std::string Read(std::string_view fallback, std::string_view value = kValue) const;

    // Where the value lives, for watching it: the slot's folder, or the registry key's path.
    std::string SectionLocation() const;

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
