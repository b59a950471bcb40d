// Fuzzes the file slot's reader on arbitrary file contents, sizes around its limit included:
// it returns the text whole or refuses it as invalid data, and what it writes it reads back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/error.h"
#include "fuzz_slot.h"

namespace {

using velmo::fuzz::Check;

// The reader's size limit; the fuzzer's inputs stay far below it unless stretched to it.
constexpr std::size_t kLimit = 64 * 1024;

std::string Stretched(std::string text, std::size_t size) {
    if (text.empty()) {
        text = "x";
    }
    std::string out;
    out.reserve(size);
    while (out.size() < size) {
        out.append(text, 0, std::min(text.size(), size - out.size()));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool stretch = input.ConsumeBool();
    const int around = input.ConsumeIntegralInRange(-2, 2);
    std::string text = input.ConsumeRemainingBytesAsString();
    if (stretch) {
        text = Stretched(std::move(text), kLimit + around);
    }

    const velmo::fuzz::FuzzSlot& slot = velmo::fuzz::Slot();
    velmo::MailboxStore& store = velmo::fuzz::Slot().Store();
    slot.PutRaw(text);
    const bool valid = text.find('\0') == std::string::npos && text.size() <= kLimit;
    try {
        Check(store.Read("fallback") == text, "the reader changed the text");
        Check(valid, "the reader took text it must refuse");
    } catch (const velmo::Error& error) {
        Check(!valid, "the reader refused text it must take");
        Check(error.what() == velmo::FillName(velmo::kInvalidDataType, "coma"),
              "the reader refused with another text");
    }

    if (valid) {
        // What the store writes, it reads back, and the slot is a plain file again.
        store.Write(text);
        Check(store.Read("fallback") == text, "a written text did not read back whole");
    }
    return 0;
}
