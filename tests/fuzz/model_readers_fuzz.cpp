// Fuzzes the readers of the id model formats: the first byte picks the reader, the rest is the
// file. Any model a reader returns must keep the promises the viewer relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_slot.h"
#include "model_check.h"
#include "quake_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    using Reader = hux::Model (*)(const hux::ByteReader&);
    constexpr Reader kReaders[] = {hux::ReadMd2, hux::ReadMd3, hux::ReadQuakeMdl,
                                   hux::ReadQuake3Bsp};
    const Reader read = kReaders[data[0] % 4];
    hux::Model model;
    try {
        model = read(hux::ByteReader({data + 1, size - 1}));
    } catch (const hux::FormatError&) {
        return 0;
    }
    try {
        hux::CheckModel(model);
    } catch (const hux::FormatError& error) {
        // Files may hold no triangle or coordinates at infinity; anything else is a reader's fault.
        const std::string_view reason = error.what();
        velmo::fuzz::Check(reason == "no triangles" || reason == "broken coordinates",
                           "a reader returned an inconsistent model");
    }
    return 0;
}
