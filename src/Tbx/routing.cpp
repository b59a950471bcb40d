#include "Tbx/routing.h"

#include <algorithm>
#include <array>

#include "channel/messages.h"

namespace velmo {

namespace {

struct RouteEntry {
    std::string_view extension;
    Route route;
};

constexpr Route kVideo{mmVideo, kTagPlayer, false};
constexpr Route kAudio{mmAudio, kTagPlayer, true};
constexpr Route k3D{mm3D, kTag3D, false};

// The open dialog offers images and ".xof" too, but no module takes them; ".md2", ".md3" and
// ".mdl" are not offered and are taken when typed.
constexpr std::array<RouteEntry, 18> kRoutes{{
    {".avi", kVideo},
    {".wmv", kVideo},
    {".mpg", kVideo},
    {".mpeg", kVideo},
    {".wav", kAudio},
    {".wave", kAudio},
    {".mp3", kAudio},
    {".ogg", kAudio},
    {".mid", kAudio},
    {".midi", kAudio},
    {".aiff", kAudio},
    {".wma", kAudio},
    {".x", k3D},
    {".3ds", k3D},
    {".md2", k3D},
    {".md3", k3D},
    {".mdl", k3D},
    {".bsp", k3D},
}};

}  // namespace

std::string ExtensionOf(std::string_view path) {
    const auto dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot));
}

std::optional<Route> RouteFor(std::string_view extension) {
    const auto found = std::find_if(kRoutes.begin(), kRoutes.end(),
                                    [&](const RouteEntry& e) { return e.extension == extension; });
    if (found == kRoutes.end()) {
        return std::nullopt;
    }
    return found->route;
}

bool IsRouted(std::string_view path) {
    return RouteFor(LowerAsciiLetters(ExtensionOf(path))).has_value();
}

std::string FileNameOf(std::string_view path, char separator) {
    const auto at = path.rfind(separator);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

}  // namespace velmo
