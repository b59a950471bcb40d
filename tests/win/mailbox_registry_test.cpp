// The mailbox store on the real registry: HKEY_CURRENT_USER\software\Ulvo\Velmo, value coma.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "channel/mailbox_store.h"

namespace {

constexpr const wchar_t* kUlvoPath = L"software\\Ulvo";
constexpr const wchar_t* kVelmoPath = L"software\\Ulvo\\Velmo";

std::vector<BYTE> BytesOf(std::wstring_view text) {
    const auto* first = reinterpret_cast<const BYTE*>(text.data());
    return {first, first + text.size() * sizeof(wchar_t)};
}

std::vector<BYTE> BytesWithNul(std::wstring_view text) {
    std::vector<BYTE> bytes = BytesOf(text);
    bytes.insert(bytes.end(), sizeof(wchar_t), 0);
    return bytes;
}

struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// What a module using the wide calls finds in the value, untouched by the store's own code.
RawValue QueryRaw() {
    RawValue raw;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kVelmoPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        ADD_FAILURE() << "no Velmo key in the registry";
        return raw;
    }
    DWORD size = 0;
    if (RegQueryValueExW(key, L"coma", nullptr, &raw.type, nullptr, &size) == ERROR_SUCCESS) {
        raw.bytes.resize(size);
        RegQueryValueExW(key, L"coma", nullptr, &raw.type, raw.bytes.data(), &size);
    } else {
        ADD_FAILURE() << "no value coma in the registry";
    }
    RegCloseKey(key);
    return raw;
}

void CreateVelmoKey() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kVelmoPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Stores data as another program would, bypassing the store.
void SetRaw(DWORD type, const std::vector<BYTE>& bytes) {
    CreateVelmoKey();
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kVelmoPath, L"coma", type, bytes.data(),
                              static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
}

// The text a store call returns, or the text of the error it raises.
template <typename Call>
std::string TextOrError(Call call) {
    try {
        return call();
    } catch (const velmo::Error& error) {
        return error.what();
    }
}

class MailboxRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kUlvoPath);
        store_.Open();
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kUlvoPath); }

    velmo::MailboxStore store_;
};

TEST_F(MailboxRegistryTest, OpenCreatesTheUlvoKeyButNotVelmo) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUlvoPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kVelmoPath, 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(MailboxRegistryTest, WrittenTextIsAStringValueThatReadsBackWhole) {
    const struct {
        std::string text;
        std::wstring stored;
    } cases[] = {
        {"Kvo.File.Open:C:\\Media\\clip.part1.avi;", L"Kvo.File.Open:C:\\Media\\clip.part1.avi;"},
        {"Kvo.Window.Free:", L"Kvo.Window.Free:"},
        // Outside every ANSI code page: Cyrillic, CJK and a character beyond the BMP.
        {"Zyn.File.Open:C:\\Модели\\模型\\🚀 корабль.x;",
         L"Zyn.File.Open:C:\\Модели\\模型\\🚀 корабль.x;"},
        // The freed slot: present and empty, so even the default "a" does not come back.
        {"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store_.Write(c.text);
        const RawValue raw = QueryRaw();
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(raw.bytes, BytesWithNul(c.stored));
        EXPECT_EQ(store_.Read("a"), c.text);
    }
}

TEST_F(MailboxRegistryTest, TheValueNameIsCaseInsensitive) {
    store_.Write("Kvo.File.State:Play;", "Coma");
    EXPECT_EQ(store_.Read("a", "coma"), "Kvo.File.State:Play;");
    store_.Write("", "coma");
    EXPECT_EQ(store_.Read("a", "COMA"), "");
}

TEST_F(MailboxRegistryTest, AMissingKeyOrValueReadsAsTheDefault) {
    EXPECT_EQ(store_.Read("a"), "a") << "no Velmo key";
    CreateVelmoKey();
    EXPECT_EQ(store_.Read("a"), "a") << "the key without the value";
    store_.Write("Tbx.File.Length:42;");
    EXPECT_EQ(store_.Read("", "other"), "") << "another value name";
    EXPECT_EQ(store_.Read("a"), "Tbx.File.Length:42;");
}

TEST_F(MailboxRegistryTest, DataOfOtherWritersIsReadAsTextOrRefused) {
    constexpr std::string_view kInvalid = "Invalid data type for 'coma'";
    // 64 KiB of UTF-16 with the terminating NUL: the largest message the store accepts.
    const std::wstring longest(64 * 1024 / sizeof(wchar_t) - 1, L'x');
    const struct {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        std::string read;  // the text read, or the error raised
    } cases[] = {
        {"REG_DWORD", REG_DWORD, {7, 0, 0, 0}, std::string(kInvalid)},
        {"REG_BINARY", REG_BINARY, BytesOf(L"Kvo"), std::string(kInvalid)},
        {"REG_MULTI_SZ", REG_MULTI_SZ, BytesWithNul(std::wstring(L"Kvo\0Zyn\0", 8)),
         std::string(kInvalid)},
        {"a string over 64 KiB", REG_SZ, BytesWithNul(longest + L"x"), std::string(kInvalid)},
        {"a string of 64 KiB with its NUL", REG_SZ, BytesWithNul(longest),
         std::string(longest.size(), 'x')},
        {"a string without its NUL", REG_SZ, BytesOf(L"Tbx.File.Length:42;"),
         "Tbx.File.Length:42;"},
        {"an odd byte count", REG_SZ,
         [] {
             std::vector<BYTE> bytes = BytesOf(L"Tbx");
             bytes.push_back('x');
             return bytes;
         }(),
         "Tbx"},
        {"a NUL inside", REG_SZ, BytesWithNul(std::wstring(L"Tbx.File.State:Stop;\0junk", 25)),
         "Tbx.File.State:Stop;"},
        {"no data at all", REG_SZ, {}, ""},
        {"REG_EXPAND_SZ, kept unexpanded", REG_EXPAND_SZ, BytesWithNul(L"%TEMP%\\clip.avi"),
         "%TEMP%\\clip.avi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw(c.type, c.bytes);
        EXPECT_EQ(TextOrError([&] { return store_.Read("a"); }), c.read);
    }
}

TEST(MailboxRegistryUnopened, AStoreWithoutItsKeyRaisesTheStoreErrors) {
    velmo::MailboxStore store;  // as after an Open that could not open software\Ulvo
    EXPECT_EQ(TextOrError([&] {
                  store.Write("Kvo.File.State:Stop;");
                  return std::string("(no error)");
              }),
              "Failed to create key Velmo");
    EXPECT_EQ(TextOrError([&] { return store.Read("a"); }), "Failed to get data for 'coma'");
}

}  // namespace
