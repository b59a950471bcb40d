// Which module a chosen file goes to, decided from its path alone.
#include <gtest/gtest.h>

#include "Tbx/routing.h"

namespace velmo {
namespace {

struct RoutingCase {
    const char* path;
    const char* extension;  // lower-cased
    std::optional<ModuleMode> mode;
    const char* tag;
};

TEST(Routing, RoutesByTheLastDotOfTheWholePath) {
    const RoutingCase cases[] = {
        {"/media/Clip.AVI", ".avi", mmVideo, "Kvo"},
        {"/media/song.mp3", ".mp3", mmAudio, "Kvo"},
        {"/models/ship.x", ".x", mm3D, "Zyn"},
        {"/models/tank.md2", ".md2", mm3D, "Zyn"},
        {"/models/tank.xof", ".xof", std::nullopt, ""},
        {"/photos/photo.jpg", ".jpg", std::nullopt, ""},
        {"/data/a.b/readme", ".b/readme", std::nullopt, ""},
        {"/media/clip.old.wmv", ".wmv", mmVideo, "Kvo"},
        {"/media/noextension", "/media/noextension", std::nullopt, ""},
        {R"(C:\Music\Track.WAVE)", ".wave", mmAudio, "Kvo"},
        {"/m/a.MPEG", ".mpeg", mmVideo, "Kvo"},
        {"/m/a.Bsp", ".bsp", mm3D, "Zyn"},
        {"/m/a.aiff", ".aiff", mmAudio, "Kvo"},
        {"/m/a.", ".", std::nullopt, ""},
        // Only A to Z are lowered: a non-ASCII letter in the extension keeps it unrouted.
        {"/m/a.AVÍ", ".avÍ", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const std::string extension = LowerAsciiLetters(ExtensionOf(c.path));
        EXPECT_EQ(extension, c.extension) << c.path;
        const auto route = RouteFor(extension);
        ASSERT_EQ(route.has_value(), c.mode.has_value()) << c.path;
        if (route) {
            EXPECT_EQ(route->mode, *c.mode) << c.path;
            EXPECT_EQ(route->tag, c.tag) << c.path;
            EXPECT_EQ(route->showsFileName, *c.mode == mmAudio) << c.path;
        }
    }
}

TEST(Routing, FileNameIsTheTextAfterTheLastSeparator) {
    EXPECT_EQ(FileNameOf("/home/u/Rock & Roll.mp3", '/'), "Rock & Roll.mp3");
    EXPECT_EQ(FileNameOf(R"(C:\Music\song.mp3)", '\\'), "song.mp3");
    EXPECT_EQ(FileNameOf("song.mp3", '/'), "song.mp3");
    EXPECT_EQ(FileNameOf("/home/u/", '/'), "");
}

}  // namespace
}  // namespace velmo
