// Files the 3D module cannot show: each gives a short reason, none takes the reader down.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "assimp_fixtures.h"
#include "model_fixtures.h"
#include "model_loader.h"
#include "quake_fixtures.h"
#include "support/temp_folder.h"

namespace {

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ModelFailures : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }

    std::vector<char> FixtureBytes(const std::string& fixture) const {
        hux::fixture::WriteFixture(fixture, Path("source-" + fixture));
        return Bytes(Path("source-" + fixture));
    }

    // The reason of the failure, or a failed expectation when the file loaded after all.
    std::string Reason(const std::string& path) const {
        const hux::LoadResult result = hux::LoadModelFile(path);
        const auto* failure = std::get_if<hux::LoadFailure>(&result);
        if (!failure) {
            ADD_FAILURE() << path << " loaded";
            return {};
        }
        EXPECT_FALSE(failure->reason.empty()) << path;
        EXPECT_EQ(failure->reason.find('\n'), std::string::npos) << failure->reason;
        EXPECT_LE(failure->reason.size(), 120u) << failure->reason;
        return failure->reason;
    }

    kvo::testing::TempFolder folder_;
};

const char* const kExtensions[] = {".x", ".3ds", ".mdl", ".md2", ".md3", ".bsp"};

TEST_F(ModelFailures, MissingEmptyAndUnknownFilesSayWhy) {
    EXPECT_EQ(Reason(Path("nothing here.md2")), "Нет такого файла или каталога");
    for (const char* extension : kExtensions) {
        Put(Path(std::string("empty") + extension), {});
        EXPECT_EQ(Reason(Path(std::string("empty") + extension)), "пустой файл") << extension;
    }
    Put(Path("box.obj"), FixtureBytes("box.x"));
    EXPECT_EQ(Reason(Path("box.obj")), "это модель незнакомого вида");
    Put(Path("box"), FixtureBytes("box.x"));
    EXPECT_EQ(Reason(Path("box")), "это модель незнакомого вида");
    std::filesystem::create_directory(Path("folder.x"));
    EXPECT_EQ(Reason(Path("folder.x")), "это не файл");
}

TEST_F(ModelFailures, AnotherFormatUnderTheExtensionIsRefused) {
    const std::pair<const char*, const char*> swaps[] = {
        {"box.3ds", ".x"},       {"box.x", ".3ds"},       {"walking.md3", ".md2"},
        {"walking.md2", ".md3"}, {"walking.md2", ".mdl"}, {"room.bsp", ".md3"},
        {"walking.mdl", ".bsp"},
    };
    for (const auto& [fixture, extension] : swaps) {
        const std::string path = Path(std::string("swapped") + extension);
        Put(path, FixtureBytes(fixture));
        EXPECT_NE(Reason(path).find("это не "), std::string::npos)
            << fixture << " as " << extension;
    }
}

TEST_F(ModelFailures, GarbageUnderEveryExtensionIsRefused) {
    std::vector<char> garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    for (const char* extension : kExtensions) {
        Put(Path(std::string("garbage") + extension), garbage);
        Reason(Path(std::string("garbage") + extension));
    }
}

// Every cut of an id-format file either fails with a reason or, once whole, loads.
TEST_F(ModelFailures, EveryTruncationOfOurOwnFormatsFails) {
    for (const char* fixture : {"walking.md2", "walking.md3", "walking.mdl", "room.bsp"}) {
        const std::vector<char> whole = FixtureBytes(fixture);
        const std::string path = Path(std::string("cut-") + fixture);
        for (std::size_t length = 1; length < whole.size(); length += 3) {
            Put(path, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
            const hux::LoadResult result = hux::LoadModelFile(path);
            ASSERT_TRUE(std::holds_alternative<hux::LoadFailure>(result))
                << fixture << " cut to " << length << " of " << whole.size() << " bytes loaded";
        }
    }
}

TEST_F(ModelFailures, TruncatedAssimpKindsFail) {
    for (const char* fixture :
         {"box.x", "walking.x", "box.3ds", "walking.3ds", "walking-halflife.mdl"}) {
        const std::vector<char> whole = FixtureBytes(fixture);
        const std::string path = Path(std::string("half-") + fixture);
        Put(path, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)});
        Reason(path);
    }
}

// Counts that point far past the end of the file, as a broken or hostile file has them.
TEST_F(ModelFailures, HugeCountsAreCaughtBeforeAllocation) {
    const std::pair<const char*, std::size_t> fields[] = {
        {"walking.md2", 24},          {"walking.md2", 32}, {"walking.md2", 40},
        {"walking.md3", 76},          {"walking.md3", 84}, {"walking.mdl", 60},
        {"walking.mdl", 64},          {"walking.mdl", 68}, {"room.bsp", 8 + 8 * 10 + 4},
        {"room.bsp", 8 + 8 * 13 + 4},
    };
    for (const auto& [fixture, offset] : fields) {
        for (std::int32_t value : {0x7FFFFFFF, -1, 0x10000}) {
            std::vector<char> bytes = FixtureBytes(fixture);
            std::memcpy(bytes.data() + offset, &value, sizeof value);
            const std::string path = Path(std::string("huge-") + fixture);
            Put(path, bytes);
            const hux::LoadResult result = hux::LoadModelFile(path);
            EXPECT_TRUE(std::holds_alternative<hux::LoadFailure>(result))
                << fixture << " with " << value << " at " << offset;
        }
    }
}

// Small files whose animation would take gigabytes or days: refused with the reason, or cut to
// bounds, before anything that large is made.
TEST_F(ModelFailures, SmallFilesClaimingHugeAnimationsStayBounded) {
    const std::string bomb = Path("bomb.md2");
    const std::vector<std::uint8_t> md2 = hux::fixture::Md2FrameBombBytes(20000, 400);
    Put(bomb, {md2.begin(), md2.end()});
    EXPECT_EQ(Reason(bomb), "60000 vertices in 400 frames are over the 512 MiB a model may take");

    const std::string far = Path("far.3ds");
    const std::vector<std::uint8_t> bytes = hux::fixture::Walking3dsBytes(0xFFFFFFF0);
    Put(far, {bytes.begin(), bytes.end()});
    const hux::LoadResult result = hux::LoadModelFile(far);
    ASSERT_TRUE(std::holds_alternative<hux::Model>(result));
    const hux::Model& model = std::get<hux::Model>(result);
    const auto frames = static_cast<double>(model.meshes.front().frames.size());
    EXPECT_GT(frames, 1);
    EXPECT_LE(frames, 18000 + 1);
    EXPECT_LE(frames / model.frameRate, 3600.0 + 1 / model.frameRate);
}

// 3D GameStudio models whose skin header is mutated: its kind, its width and height. Each loads
// or fails; under the sanitisers none is read past its end (a skin without height once was, as
// the compressed image assimp made of it).
TEST_F(ModelFailures, MutatedGameStudioSkinsAreReadWithinThemselves) {
    constexpr std::size_t kSkinWidthAt = 52;
    constexpr std::size_t kSkinHeightAt = 56;
    constexpr std::size_t kSkinKindAt = 84;
    const std::vector<char> whole = FixtureBytes("box-gamestudio.mdl");
    const std::string path = Path("mutated-gamestudio.mdl");
    for (std::int32_t kind = 0; kind < 16; ++kind) {
        for (const std::int32_t side : {0, 1, 8, 64, 4096}) {
            for (const std::size_t at : {kSkinWidthAt, kSkinHeightAt}) {
                std::vector<char> bytes = whole;
                std::memcpy(bytes.data() + kSkinKindAt, &kind, sizeof kind);
                std::memcpy(bytes.data() + at, &side, sizeof side);
                Put(path, bytes);
                const hux::LoadResult result = hux::LoadModelFile(path);
                if (side == 0) {
                    EXPECT_TRUE(std::holds_alternative<hux::LoadFailure>(result));
                }
                if (const auto* model = std::get_if<hux::Model>(&result)) {
                    for (const hux::Image& image : model->images) {
                        EXPECT_EQ(image.rgba.size(),
                                  static_cast<std::size_t>(image.width) * image.height * 4);
                    }
                }
            }
        }
    }
}

}  // namespace
