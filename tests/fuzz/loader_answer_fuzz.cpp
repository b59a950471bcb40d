// Fuzzes the module's reading of a loader's answer: whatever the bytes, a result or FormatError
// comes back, and a model that comes back keeps the promises the viewer relies on.
#include <cstddef>
#include <cstdint>
#include <variant>

#include "fuzz_slot.h"
#include "model_check.h"
#include "model_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hux::LoadResult result;
    try {
        result = hux::DecodeResult({data, size});
    } catch (const hux::FormatError&) {
        return 0;
    }
    if (const auto* model = std::get_if<hux::Model>(&result)) {
        try {
            hux::CheckModel(*model);
        } catch (const hux::FormatError&) {
            velmo::fuzz::Fail("an answer that breaks the model's promises was taken");
        }
    }
    return 0;
}
