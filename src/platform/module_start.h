// Starting viewer module processes, and where their executables live.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

// The separator this platform joins module paths with.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparator = "\\";
#else
inline constexpr std::string_view kPathSeparator = "/";
#endif

// The process's current working directory, as the platform spells it.
std::string CurrentDirectory();

// appDir + separator + "modules" + separator: used as it comes, so a root folder that already
// ends in a separator gives two in a row.
std::string ModulesFolder(std::string_view appDir);

// Starts the executable at path itself (no shell, no search path), inheriting the caller's
// working directory, detached from the caller. Failure is silent: the toolbar carries on.
void StartModule(const std::string& path);

// Starts the executable at path with workingDirectory as its current directory.
void StartModuleIn(const std::string& path, const std::string& workingDirectory);

}  // namespace velmo
