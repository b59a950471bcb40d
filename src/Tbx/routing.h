// Which module shows a file, decided from the extension of its path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Tbx/state/toolbar_state.h"
#include "channel/ascii_case.h"

namespace velmo {

struct Route {
    ModuleMode mode;
    std::string_view tag;
    bool showsFileName;  // audio shows the file's name on the plate
};

// From the last "." of the whole path to its end, the dot included (folders are not
// skipped); the whole path when it has no ".".
std::string ExtensionOf(std::string_view path);

// The route for a lower-cased extension, or none when no module takes it.
std::optional<Route> RouteFor(std::string_view extension);

// Whether some module takes the file at path: the route of its lower-cased extension.
bool IsRouted(std::string_view path);

// The text after the last path separator, or the whole path without one.
std::string FileNameOf(std::string_view path, char separator);

}  // namespace velmo
