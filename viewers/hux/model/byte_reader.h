// Bounds-checked little-endian reads from a file's bytes, for the readers of our own formats.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "module_language.h"

namespace hux {

static_assert(std::endian::native == std::endian::little, "the readers copy little-endian fields");

// The file is not what its extension says, or it ends early.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }

    // Throws unless count bytes from offset lie inside the file.
    void Need(std::size_t offset, std::size_t count) const {
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            throw FormatError(velmo::ModuleText("файл обрезан"));
        }
    }

    template <typename T>
    T At(std::size_t offset) const {
        Need(offset, sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    // count bytes from offset, checked.
    std::span<const std::uint8_t> Slice(std::size_t offset, std::size_t count) const {
        Need(offset, count);
        return bytes_.subspan(offset, count);
    }

    std::int32_t I32(std::size_t offset) const { return At<std::int32_t>(offset); }
    float F32(std::size_t offset) const { return At<float>(offset); }

    bool StartsWith(std::string_view magic) const {
        return bytes_.size() >= magic.size() &&
               std::memcmp(bytes_.data(), magic.data(), magic.size()) == 0;
    }

    // A count read from a header: negative counts are broken files.
    std::size_t Count(std::size_t offset) const {
        const std::int32_t value = I32(offset);
        if (value < 0) {
            throw FormatError(velmo::ModuleText("отрицательное число записей"));
        }
        return static_cast<std::size_t>(value);
    }

    // A name stored in a field of size bytes, ending at its first NUL.
    std::string Name(std::size_t offset, std::size_t size) const {
        const auto field = Slice(offset, size);
        const auto* text = reinterpret_cast<const char*>(field.data());
        return std::string(text, strnlen(text, size));
    }

    // Throws unless a table of count elements of stride bytes fits at base.
    void NeedTable(std::size_t base, std::size_t count, std::size_t stride) const {
        if (stride != 0 && count > bytes_.size() / stride) {
            throw FormatError(velmo::ModuleText("слишком длинная таблица"));
        }
        Need(base, count * stride);
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace hux
