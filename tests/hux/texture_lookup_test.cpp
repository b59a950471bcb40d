// How a model's texture names become files: letter case, extensions, folders and the game folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "byte_writer.h"
#include "support/temp_folder.h"
#include "texture_source.h"

namespace {

namespace fs = std::filesystem;

class TextureLookup : public ::testing::Test {
  protected:
    void Put(const std::string& relative, const std::string& text = "x") {
        const fs::path path = folder_.path() / relative;
        fs::create_directories(path.parent_path());
        hux::fixture::WriteBytes(path.string(),
                                 std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    std::string Found(const hux::TextureSource& source, const std::string& name) {
        const auto bytes = source.Texture(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    }

    kvo::testing::TempFolder folder_;
};

TEST_F(TextureLookup, NamesAreTriedAsTheyStandThenWithEachImageExtension) {
    const auto candidates = hux::TextureCandidates("textures\\base\\wall.jpg");
    ASSERT_GE(candidates.size(), 7u);
    EXPECT_EQ(candidates[0], "textures/base/wall.jpg");
    EXPECT_EQ(candidates[1], "textures/base/wall.png");
    EXPECT_EQ(hux::TextureCandidates("wall")[0], "wall");
    EXPECT_EQ(hux::TextureCandidates("wall").size(), 8u);
}

TEST_F(TextureLookup, FindsFilesInAnyLetterCaseBesideTheModelAndInTheGameFolder) {
    Put("game/models/box/box.md2");
    Put("game/models/box/Beside.TGA", "beside");
    Put("game/Textures/Base/Wall.BMP", "wall");
    Put("game/models/box/sub/deep.png", "deep");
    Put("secret.png", "secret");
    const hux::TextureSource source(folder_.path() / "game/models/box/box.md2");
    struct Case {
        const char* name;
        const char* found;
    };
    const Case cases[] = {
        {"beside.tga", "beside"},               // beside the model, other letter case
        {"models/other/beside.png", "beside"},  // its last part beside the model, other extension
        {"textures/base/wall", "wall"},         // from the game folder, no extension
        {"/TEXTURES/BASE/WALL.JPG", "wall"},    // from the game's root
        {"sub/deep.png", "deep"},               // a folder under the model's own
        {"../secret.png", "(none)"},            // never out of the folder it is looked up in
        {"textures/base/none", "(none)"},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(Found(source, one.name), one.found) << one.name;
    }
}

TEST_F(TextureLookup, TheGameFolderIsTheNearestAboveThatLooksLikeOne) {
    Put("quake/Scripts/x.shader");
    Put("quake/maps/deep/room.bsp");
    EXPECT_EQ(hux::GameFolderOf(folder_.path() / "quake/maps/deep/room.bsp"),
              fs::absolute(folder_.path() / "quake"));
    Put("lonely/box.md2");
    EXPECT_FALSE(hux::GameFolderOf(folder_.path() / "lonely/box.md2").has_value() &&
                 hux::GameFolderOf(folder_.path() / "lonely/box.md2")
                     ->string()
                     .starts_with(folder_.path().string()));
}

}  // namespace
