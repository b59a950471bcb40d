// How the loader process hands its result back: a flat little-endian message over a pipe.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model_loader.h"

namespace hux {

std::vector<std::uint8_t> EncodeResult(const LoadResult& result);

// Throws FormatError when the message is cut short or does not describe a result.
LoadResult DecodeResult(std::span<const std::uint8_t> message);

}  // namespace hux
