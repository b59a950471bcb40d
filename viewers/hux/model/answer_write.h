// The loader's side of its answer pipe: the whole answer, or a failure to tell.
#pragma once

#include <cstdint>
#include <span>

namespace hux {

// False when the pipe closed or failed before every byte was written.
bool WriteAnswer(int fd, std::span<const std::uint8_t> bytes);

}  // namespace hux
