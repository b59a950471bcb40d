// The loader process's answer: what goes in comes out, and a cut answer is refused.
#include <gtest/gtest.h>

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
        ASSERT_EQ(a.frames.size(), b.frames.size());
        for (std::size_t f = 0; f < a.frames.size(); ++f) {
            EXPECT_EQ(a.frames[f].positions, b.frames[f].positions);
            EXPECT_EQ(a.frames[f].normals, b.frames[f].normals);
        }
    }
    const hux::LoadResult failure =
        hux::DecodeResult(hux::EncodeResult(hux::LoadFailure{"empty file"}));
    EXPECT_EQ(std::get<hux::LoadFailure>(failure).reason, "empty file");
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

}  // namespace
