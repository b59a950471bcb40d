// One run of the loader process: started with its limits, read to its end, reaped.
#pragma once

#include <string>

#include "model_loader.h"

namespace hux {

// The loader's exit code when an allocation failed under its memory limit.
inline constexpr int kTooLargeExit = 3;

// Loads path in a new loader process. Returns early, killing the process, once cancelFd becomes
// readable or the wall clock runs out; the process is always reaped before this returns.
LoadResult RunLoader(const LoaderSettings& settings, const std::string& path, Decoding what,
                     int cancelFd);

// The loader's argument that asks for an image instead of a model.
inline constexpr const char* kImageArgument = "--image";

}  // namespace hux
