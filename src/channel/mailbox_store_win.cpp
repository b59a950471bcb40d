// The mailbox in the registry: HKEY_CURRENT_USER\software\Ulvo\Velmo, a REG_SZ value.
#include <windows.h>

#include <sddl.h>

#include <climits>
#include <string>
#include <utility>

#include "base/error.h"
#include "channel/mailbox_store.h"
#include "platform/wide_text_win.h"

namespace velmo {

namespace {

// A mailbox message is a short line; anything larger is not ours.
constexpr DWORD kMaxValueBytes = 64 * 1024;

// An open registry key, closed when it goes.
class Key {
  public:
    explicit Key(HKEY handle = nullptr) : handle_(handle) {}
    ~Key() {
        if (handle_ != nullptr) {
            RegCloseKey(handle_);
        }
    }
    Key(Key&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Key& operator=(Key&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    HKEY get() const { return handle_; }

  private:
    HKEY handle_;
};

struct OpenedKey {
    LSTATUS status;
    Key key;  // empty unless status is ERROR_SUCCESS
};

OpenedKey CreateKey(HKEY parent, const std::wstring& name, REGSAM access) {
    HKEY handle = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                        &handle, nullptr);
    return {status, Key(status == ERROR_SUCCESS ? handle : nullptr)};
}

OpenedKey OpenKey(HKEY parent, const std::wstring& name, REGSAM access) {
    HKEY handle = nullptr;
    const LSTATUS status = RegOpenKeyExW(parent, name.c_str(), 0, access, &handle);
    return {status, Key(status == ERROR_SUCCESS ? handle : nullptr)};
}

// The user's security identifier as text ("S-1-5-21-..."), or nothing.
std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    std::wstring text;
    DWORD bytes = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
    std::string buffer(bytes, '\0');
    LPWSTR sid = nullptr;
    if (bytes > 0 && GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

// The registry has no lock of its own: writers of this system share a named mutex instead,
// held for one check and write. The slot is the user's, in every session of the user, so the
// mutex is named for the user in the global namespace rather than for the session. A writer
// that does not take it is not held up; one of ours that cannot take it does not write.
class WritersLock {
  public:
    explicit WritersLock(std::string_view value) {
        const std::wstring sid = UserSid();
        if (!sid.empty()) {
            const std::wstring name = L"Global\\Ulvo.Velmo.coma.lock." + sid;
            mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        }
        // A writer holds it for one check and write; one that keeps it longer has stopped.
        constexpr DWORD kLockBoundMs = 40;
        const DWORD taken =
            mutex_ != nullptr ? WaitForSingleObject(mutex_, kLockBoundMs) : WAIT_FAILED;
        // An abandoned mutex is ours now: its holder ended in the middle of a write.
        if (taken != WAIT_OBJECT_0 && taken != WAIT_ABANDONED) {
            if (mutex_ != nullptr) {
                CloseHandle(mutex_);
            }
            throw Error(FillName(kSetDataFailed, value));
        }
    }
    ~WritersLock() {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    WritersLock(const WritersLock&) = delete;
    WritersLock& operator=(const WritersLock&) = delete;

  private:
    HANDLE mutex_ = nullptr;
};

}  // namespace

struct MailboxStore::Backend {
    Key ulvo;  // the open key: HKEY_CURRENT_USER\software\Ulvo

    void Store(std::string_view text, std::string_view value) const;
};

MailboxStore::MailboxStore() : backend_(std::make_unique<Backend>()) {}
MailboxStore::~MailboxStore() = default;

void MailboxStore::Open() {
    const OpenedKey software = CreateKey(HKEY_CURRENT_USER, L"software", KEY_ALL_ACCESS);
    backend_->ulvo = CreateKey(software.key.get(), L"Ulvo", KEY_ALL_ACCESS).key;
}

void MailboxStore::Write(std::string_view text, std::string_view value) {
    const WritersLock lock(value);
    backend_->Store(text, value);
}

bool MailboxStore::WriteIf(const std::function<bool(const std::string&)>& accepts,
                           std::string_view text, std::string_view fallback,
                           std::string_view value) {
    const WritersLock lock(value);
    if (!accepts(Read(fallback, value))) {
        return false;
    }
    backend_->Store(text, value);
    return true;
}

std::string MailboxStore::SectionLocation() const {
    return "HKEY_CURRENT_USER\\software\\Ulvo\\" + std::string(kSection);
}

void MailboxStore::Backend::Store(std::string_view text, std::string_view value) const {
    const OpenedKey section = CreateKey(ulvo.get(), Widen(kSection), KEY_SET_VALUE);
    if (section.status != ERROR_SUCCESS) {
        throw Error(FillName(kCreateKeyFailed, kSection));
    }
    // Beyond this a DWORD byte count of the UTF-16 text with its NUL no longer holds.
    if (text.size() >= MAXDWORD / sizeof(wchar_t)) {
        throw Error(FillName(kSetDataFailed, value));
    }
    const std::wstring data = Widen(text);
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(section.key.get(), Widen(value).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(data.c_str()), bytes) != ERROR_SUCCESS) {
        throw Error(FillName(kSetDataFailed, value));
    }
}

std::string MailboxStore::Read(std::string_view fallback, std::string_view value) const {
    const OpenedKey section = OpenKey(backend_->ulvo.get(), Widen(kSection), KEY_QUERY_VALUE);
    if (section.status == ERROR_FILE_NOT_FOUND) {
        return std::string(fallback);
    }
    if (section.status != ERROR_SUCCESS) {
        throw Error(FillName(kGetDataFailed, value));
    }
    const std::wstring name = Widen(value);
    // Another process may rewrite the value between the size and the data: grow and ask again.
    std::wstring data;
    for (;;) {
        DWORD type = REG_NONE;
        auto bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        const LSTATUS status = RegQueryValueExW(section.key.get(), name.c_str(), nullptr, &type,
                                                reinterpret_cast<BYTE*>(data.data()), &bytes);
        if (status == ERROR_FILE_NOT_FOUND) {
            return std::string(fallback);
        }
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
            throw Error(FillName(kGetDataFailed, value));
        }
        // REG_EXPAND_SZ is text too; it is returned as stored, references unexpanded.
        if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes > kMaxValueBytes) {
            throw Error(FillName(kInvalidDataType, value));
        }
        if (status == ERROR_SUCCESS) {
            data.resize(bytes / sizeof(wchar_t));
            break;
        }
        data.resize((bytes + 1) / sizeof(wchar_t));
    }
    // The stored terminator is optional, and a reader of the C string stops at the first NUL.
    if (const auto end = data.find(L'\0'); end != std::wstring::npos) {
        data.resize(end);
    }
    return Narrow(data);
}

}  // namespace velmo
