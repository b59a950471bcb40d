// Image headers that claim more pixels than their files hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hux {

// Why a TGA or BMP of width x height cannot hold its pixels in file's bytes; nothing when it
// can, or for a kind of image this does not know.
std::optional<std::string> ClaimBeyondBytes(const std::vector<std::uint8_t>& file, int width,
                                            int height);

}  // namespace hux
