// A PNG of one grey level at any size, written without holding its pixels: a few hundred
// kilobytes that say 16000 x 16000.
#pragma once

#include <cstdint>
#include <vector>

namespace hux::testing {

std::vector<std::uint8_t> BlankPng(int width, int height);

}  // namespace hux::testing
