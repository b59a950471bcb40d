// The command line of velmo-conform.
#pragma once

#include <optional>
#include <string>

namespace velmo::conform {

struct Options {
    std::string module;
    std::string tag;  // "Kvo" or "Zyn"
    std::optional<std::string> media;
    bool json = false;
    // The module frees its window on its release message and keeps running.
    bool keepsRunningOnFree = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // nothing: help was asked for, or the line is wrong
    std::string error;               // empty for help
};

ParsedOptions ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace velmo::conform
