#include "options.h"

#include <filesystem>
#include <string_view>

#include "channel/messages.h"

namespace velmo::conform {

const char* const kUsage =
    "usage: velmo-conform [--tag Kvo|Zyn] [--media FILE] [--json] [--keeps-running-on-free]\n"
    "                     MODULE\n"
    "\n"
    "Plays the toolbar's side of the Velmo mailbox against the module executable MODULE,\n"
    "started in a scratch folder with a private slot, and prints one row per check.\n"
    "\n"
    "options:\n"
    "  --tag Kvo|Zyn            the tag the module answers to (default: Zyn for Hux.exe,\n"
    "                           Kvo otherwise)\n"
    "  --media FILE             the file to open (default: test media made for the tag)\n"
    "  --json                   print the verdict as one JSON document\n"
    "  --keeps-running-on-free  the module frees its window on Window.Free and keeps running\n"
    "\n"
    "exit status: 0 every required check passed, 1 one failed, 2 the module cannot run\n";

namespace {

std::string TagOfProgram(const std::string& module) {
    return std::filesystem::path(module).stem() == "Hux" ? std::string(kTag3D)
                                                         : std::string(kTagPlayer);
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
    Options options;
    std::optional<std::string> tag;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            return {};
        } else if (argument == "--tag" && hasValue) {
            tag = argv[++i];
        } else if (argument == "--media" && hasValue) {
            options.media = std::filesystem::absolute(argv[++i]).string();
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--keeps-running-on-free") {
            options.keepsRunningOnFree = true;
        } else if (argument.starts_with("-") || !options.module.empty()) {
            return {std::nullopt, "unexpected argument '" + std::string(argument) + "'"};
        } else {
            options.module = argument;
        }
    }
    if (options.module.empty()) {
        return {std::nullopt, "no MODULE given"};
    }
    options.tag = tag.value_or(TagOfProgram(options.module));
    if (options.tag != kTagPlayer && options.tag != kTag3D) {
        return {std::nullopt, "--tag must be Kvo or Zyn, not '" + options.tag + "'"};
    }
    return {options, ""};
}

}  // namespace velmo::conform
