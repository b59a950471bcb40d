// The loader process's whole run, from its arguments to its answer.
#pragma once

#include <functional>

namespace hux {

// Reads the arguments of hux-loader, limits and locks the process in, calls lockedIn, reads the
// file and writes the answer; the process's exit status.
int RunLoader(int argc, char** argv, const std::function<void()>& lockedIn);

}  // namespace hux
