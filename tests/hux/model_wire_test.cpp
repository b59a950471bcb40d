// The loader process's answer: what goes in comes out, and a cut answer is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <variant>

#include "byte_reader.h"
#include "model_wire.h"

namespace {

hux::Model TwoMeshes() {
    hux::Model model;
    model.name = "Модель 1.md3";
    model.frameRate = 12.5;
    hux::Mesh still;
    still.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    still.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    still.indices = {0, 1, 2};
    hux::Mesh moving = still;
    moving.texcoords = {0, 0, 1, 0, 0, 1};
    moving.color = {1, 0.5F, 0};
    moving.texture = 0;
    moving.lightMap = 1;
    moving.lightMapTexcoords = {0, 0, 1, 0, 0, 1};
    moving.colors = {1, 1, 1, 0, 0, 0, 0.5F, 0.5F, 0.5F};
    moving.stage = {hux::BlendFactor::kSourceAlphaSaturate, hux::BlendFactor::kOne,
                    hux::AlphaTest::kHalfOrAbove, false};
    model.images = {{1, 1, {1, 2, 3, 4}}, {2, 1, {5, 6, 7, 8, 9, 10, 11, 12}}};
    model.viewpoint = hux::Viewpoint{{1, 2, 3}, 45};
    model.notes = {"texture a.tga is not found"};
    moving.frames = {{still.positions, still.normals},
                     {{0, 0, 2, 1, 0, 2, 0, 1, 2}, still.normals}};
    model.meshes = {still, moving};
    return model;
}

TEST(ModelWire, ModelAndFailureComeBackWhole) {
    const hux::Model sent = TwoMeshes();
    const hux::LoadResult back = hux::DecodeResult(hux::EncodeResult(sent));
    const auto& model = std::get<hux::Model>(back);
    EXPECT_EQ(model.name, sent.name);
    EXPECT_EQ(model.frameRate, sent.frameRate);
    ASSERT_EQ(model.meshes.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m) {
        const hux::Mesh& a = model.meshes[m];
        const hux::Mesh& b = sent.meshes[m];
        EXPECT_EQ(a.positions, b.positions);
        EXPECT_EQ(a.normals, b.normals);
        EXPECT_EQ(a.texcoords, b.texcoords);
        EXPECT_EQ(a.indices, b.indices);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.texture, b.texture);
        EXPECT_EQ(a.lightMap, b.lightMap);
        EXPECT_EQ(a.lightMapTexcoords, b.lightMapTexcoords);
        EXPECT_EQ(a.colors, b.colors);
        EXPECT_TRUE(a.stage == b.stage) << m;
        ASSERT_EQ(a.frames.size(), b.frames.size());
        for (std::size_t f = 0; f < a.frames.size(); ++f) {
            EXPECT_EQ(a.frames[f].positions, b.frames[f].positions);
            EXPECT_EQ(a.frames[f].normals, b.frames[f].normals);
        }
    }
    ASSERT_EQ(model.images.size(), 2u);
    EXPECT_EQ(model.images[1].width, 2);
    EXPECT_EQ(model.images[1].rgba, sent.images[1].rgba);
    ASSERT_TRUE(model.viewpoint);
    EXPECT_EQ(model.viewpoint->eye, sent.viewpoint->eye);
    EXPECT_EQ(model.viewpoint->yawDegrees, 45);
    EXPECT_EQ(model.notes, sent.notes);
    const hux::LoadResult failure =
        hux::DecodeResult(hux::EncodeResult(hux::LoadFailure{"пустой файл"}));
    EXPECT_EQ(std::get<hux::LoadFailure>(failure).reason, "пустой файл");
}

TEST(ModelWire, CutOrPaddedAnswersAreRefused) {
    const std::vector<std::uint8_t> whole = hux::EncodeResult(TwoMeshes());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(hux::DecodeResult(std::span(whole.data(), length)), hux::FormatError)
            << length;
    }
    std::vector<std::uint8_t> padded = whole;
    padded.push_back(0);
    EXPECT_THROW(hux::DecodeResult(padded), hux::FormatError);
    std::vector<std::uint8_t> foreign = whole;
    foreign[0] = 'X';
    EXPECT_THROW(hux::DecodeResult(foreign), hux::FormatError);
}

TEST(ModelWire, LooksTheModuleCannotUseAreRefused) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*spoil)(hux::Model&);
    };
    const Case cases[] = {
        {"texture past the images", [](hux::Model& m) { m.meshes[1].texture = 2; }},
        {"light map below none", [](hux::Model& m) { m.meshes[1].lightMap = -2; }},
        {"pixels short of the size", [](hux::Model& m) { m.images[1].rgba.pop_back(); }},
        {"image too wide",
         [](hux::Model& m) {
             m.images[0] = {hux::kLargestImageSide + 1, 1, {}};
             m.images[0].rgba.resize(4 * (hux::kLargestImageSide + 1));
         }},
        {"image of no size",
         [](hux::Model& m) {
             m.images[0] = {0, 0, {}};
         }},
        {"light map coordinates short",
         [](hux::Model& m) { m.meshes[1].lightMapTexcoords.pop_back(); }},
        {"light map without coordinates",
         [](hux::Model& m) { m.meshes[1].lightMapTexcoords.clear(); }},
        {"vertex colours short", [](hux::Model& m) { m.meshes[1].colors.pop_back(); }},
        {"colour not a number", [](hux::Model& m) { m.meshes[1].color[1] = nan; }},
        {"colour over 1", [](hux::Model& m) { m.meshes[1].color[0] = 2; }},
        {"viewpoint not a number", [](hux::Model& m) { m.viewpoint->eye[2] = nan; }},
        {"too many notes", [](hux::Model& m) { m.notes.resize(100000); }},
        {"blend factor past the known",
         [](hux::Model& m) {
             m.meshes[1].stage.source = hux::BlendFactor{hux::kBlendFactorCount};
         }},
        {"alpha test past the known",
         [](hux::Model& m) { m.meshes[1].stage.alphaTest = hux::AlphaTest{hux::kAlphaTestCount}; }},
    };
    for (const Case& one : cases) {
        hux::Model model = TwoMeshes();
        one.spoil(model);
        EXPECT_THROW(hux::DecodeResult(hux::EncodeResult(model)), hux::FormatError) << one.what;
    }
}

// What a taken-over loader may answer: each breaks a promise the drawing relies on.
TEST(ModelWire, AnswersBreakingTheModelsPromisesAreRefused) {
    const float infinity = std::numeric_limits<float>::infinity();
    const std::pair<std::function<void(hux::Model&)>, std::string> cases[] = {
        {[](hux::Model& m) { m.meshes[0].indices[2] = 0x7fffffff; },
         "вершина треугольника вне диапазона"},
        {[](hux::Model& m) { m.meshes[1].indices[0] = 3; }, "вершина треугольника вне диапазона"},
        {[](hux::Model& m) { m.meshes[0].indices.pop_back(); }, "несогласованная сетка"},
        {[&](hux::Model& m) { m.meshes[0].positions[4] = infinity; }, "испорченные координаты"},
        {[](hux::Model& m) { m.meshes[1].frames[1].positions[0] = std::nanf(""); },
         "испорченные координаты"},
        {[](hux::Model& m) { m.meshes[1].frames[1].positions.resize(3); },
         "размер кадра не совпадает с его сеткой"},
        {[](hux::Model& m) { m.meshes[0].normals.pop_back(); },
         "размер кадра не совпадает с его сеткой"},
        {[](hux::Model& m) { m.meshes[1].texcoords.resize(2); }, "несогласованная сетка"},
        {[](hux::Model& m) {
             m.meshes[0].frames = {{m.meshes[0].positions, m.meshes[0].normals}};
         },
         "у сеток разное число кадров"},
        {[](hux::Model& m) { m.frameRate = std::nan(""); }, "кадры без частоты"},
        {[](hux::Model& m) { m.meshes = {}; }, "в модели нет треугольников"},
    };
    for (const auto& [spoil, reason] : cases) {
        hux::Model model = TwoMeshes();
        spoil(model);
        try {
            hux::DecodeResult(hux::EncodeResult(model));
            ADD_FAILURE() << reason << ": taken";
        } catch (const hux::FormatError& error) {
            EXPECT_EQ(error.what(), reason);
        }
    }
}

// Counts the bytes read, to show that an answer over the budget is refused unread.
class CountingSource : public hux::AnswerSource {
  public:
    explicit CountingSource(std::span<const std::uint8_t> message) : message_(message) {}
    void Read(std::span<std::uint8_t> into) override {
        ASSERT_LE(read_ + into.size(), message_.size());
        std::memcpy(into.data(), message_.data() + read_, into.size());
        read_ += into.size();
    }
    std::size_t read() const { return read_; }

  private:
    std::span<const std::uint8_t> message_;
    std::size_t read_ = 0;
};

TEST(ModelWire, AnAnswerOverTheBudgetIsRefusedBeforeItIsRead) {
    const std::vector<std::uint8_t> whole = hux::EncodeResult(TwoMeshes());
    CountingSource fits(whole);
    EXPECT_TRUE(std::holds_alternative<hux::Model>(
        hux::DecodeResult(fits, whole.size() - 8, hux::kModelBudgetBytes)));
    EXPECT_EQ(fits.read(), whole.size());
    CountingSource over(whole);
    EXPECT_THROW(hux::DecodeResult(over, whole.size() - 9, hux::kModelBudgetBytes),
                 hux::AnswerTooLarge);
    EXPECT_EQ(over.read(), 8u);
}

// Counts beyond what the answer holds are refused before anything is made for them.
TEST(ModelWire, CountsBeyondTheAnswerAreRefused) {
    const std::vector<std::uint8_t> whole = hux::EncodeResult(TwoMeshes());
    // Where the mesh count stands: last in the answer of the same model without its meshes.
    hux::Model bare = TwoMeshes();
    bare.meshes.clear();
    const std::size_t meshesAt = hux::EncodeResult(bare).size() - 8;
    for (const std::size_t at : {meshesAt, meshesAt + 8}) {
        for (const std::uint64_t count :
             {std::uint64_t{1} << 32, ~std::uint64_t{0}, whole.size()}) {
            std::vector<std::uint8_t> spoilt = whole;
            std::memcpy(spoilt.data() + at, &count, sizeof count);
            EXPECT_THROW(hux::DecodeResult(spoilt), hux::FormatError) << at << " " << count;
        }
    }
}

}  // namespace
