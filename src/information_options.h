// The options that only print something and end: --help and --version.
#pragma once

#include <optional>

namespace velmo {

// With --help or --version as the only argument: prints the usage or the version in the
// user's language on standard output and gives the exit status; otherwise nothing.
std::optional<int> AnswerInformationOption(int argc, char** argv);

}  // namespace velmo
