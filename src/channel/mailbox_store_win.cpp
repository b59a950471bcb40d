// The mailbox in the registry: HKEY_CURRENT_USER\software\Ulvo\Velmo, a REG_SZ value.
#include <windows.h>

#include <climits>
#include <string>
#include <utility>

#include "channel/error.h"
#include "channel/mailbox_store.h"
#include "channel/wide_text_win.h"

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

// The registry has no lock of its own: writers of this system share a named mutex instead,
// held for one check and write. A writer that does not take it is not held up.
class WritersLock {
  public:
    WritersLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\Ulvo.Velmo.coma.lock")) {
        if (mutex_ != nullptr) {
            WaitForSingleObject(mutex_, INFINITE);
        }
    }
    ~WritersLock() {
        if (mutex_ != nullptr) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    WritersLock(const WritersLock&) = delete;
    WritersLock& operator=(const WritersLock&) = delete;

  private:
    HANDLE mutex_;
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
    const WritersLock lock;
    backend_->Store(text, value);
}

bool MailboxStore::WriteIf(const std::function<bool(const std::string&)>& accepts,
                           std::string_view text, std::string_view fallback,
                           std::string_view value) {
    const WritersLock lock;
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
