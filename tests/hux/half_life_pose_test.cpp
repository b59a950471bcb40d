// A Half-Life figure on a chain of bones: every drawn triangle stands where the file's own bones
// put it, in the bind pose and in each frame of its sequence, computed here from the file's
// description alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "byte_writer.h"
#include "half_life_model.h"
#include "model_loader.h"
#include "support/temp_folder.h"

namespace {

using hux::fixture::HalfLifeModel;

using Corner = std::array<float, 3>;
using Triangle = std::array<Corner, 3>;

// A turn and a shift: where a point of a bone's frame lies in its parent's.
struct Placement {
    std::array<std::array<float, 3>, 3> turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Corner shift{0, 0, 0};

    Corner operator()(Corner p) const {
        Corner out = shift;
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t k = 0; k < 3; ++k) {
                out[row] += turn[row][k] * p[k];
            }
        }
        return out;
    }

    Placement operator*(const Placement& inner) const {
        Placement out;
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t col = 0; col < 3; ++col) {
                out.turn[row][col] = 0;
                for (std::size_t k = 0; k < 3; ++k) {
                    out.turn[row][col] += turn[row][k] * inner.turn[k][col];
                }
            }
        }
        out.shift = (*this)(inner.shift);
        return out;
    }
};

Placement About(std::size_t axis, float angle) {
    Placement turn;
    const std::size_t a = (axis + 1) % 3;
    const std::size_t b = (axis + 2) % 3;
    turn.turn[a][a] = std::cos(angle);
    turn.turn[a][b] = -std::sin(angle);
    turn.turn[b][a] = std::sin(angle);
    turn.turn[b][b] = std::cos(angle);
    return turn;
}

// The game turns a bone about x, then y, then z of its parent's frame, then moves it.
std::vector<Placement> Bones(const HalfLifeModel& model, std::optional<int> frame) {
    std::vector<Placement> placed;
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        std::array<float, 6> channel = model.bones[b].value;
        for (std::size_t c = 0; c < 6 && frame; ++c) {
            const auto& packed = model.animation[b][c];
            if (!packed.empty()) {
                channel[c] += packed[static_cast<std::size_t>(*frame)] * model.bones[b].scale[c];
            }
        }
        Placement local = About(2, channel[5]) * About(1, channel[4]) * About(0, channel[3]);
        local.shift = {channel[0], channel[1], channel[2]};
        const int parent = model.bones[b].parent;
        placed.push_back(parent < 0 ? local : placed[static_cast<std::size_t>(parent)] * local);
    }
    return placed;
}

// The file's triangles as the viewer must draw them: y up, counter-clockwise from outside, the
// figure's forward (+x) along +z, towards the viewer, its left (+y) on the viewer's right.
std::vector<Triangle> Expected(const HalfLifeModel& model, std::optional<int> frame) {
    const std::vector<Placement> bones = Bones(model, frame);
    std::vector<Triangle> triangles;
    for (const auto& part : model.bodyparts) {
        for (const auto& sub : part.models) {
            const auto at = [&](int corner) {
                const auto& vertex = sub.vertices[static_cast<std::size_t>(corner)];
                const Corner p = bones[static_cast<std::size_t>(vertex.bone)](
                    {vertex.at.x, vertex.at.y, vertex.at.z});
                return Corner{p[1], p[2], p[0]};
            };
            for (const auto& mesh : sub.meshes) {
                for (const auto& run : mesh) {
                    const auto& c = run.corners;
                    for (std::size_t i = 0; i + 2 < c.size(); ++i) {
                        // A strip turns every other triangle round to keep its winding.
                        std::array<int, 3> clockwise =
                            run.fan ? std::array<int, 3>{c[0], c[i + 1], c[i + 2]}
                            : i % 2 ? std::array<int, 3>{c[i + 1], c[i], c[i + 2]}
                                    : std::array<int, 3>{c[i], c[i + 1], c[i + 2]};
                        triangles.push_back({at(clockwise[2]), at(clockwise[1]), at(clockwise[0])});
                    }
                }
            }
        }
    }
    return triangles;
}

std::vector<Triangle> Drawn(const hux::Model& model, std::optional<std::size_t> frame) {
    std::vector<Triangle> triangles;
    for (const hux::Mesh& mesh : model.meshes) {
        const std::vector<float>& positions =
            frame ? mesh.frames.at(*frame).positions : mesh.positions;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle triangle{};
            for (std::size_t k = 0; k < 3; ++k) {
                const float* p = &positions.at(3 * mesh.indices[i + k]);
                triangle[k] = {p[0], p[1], p[2]};
            }
            triangles.push_back(triangle);
        }
    }
    return triangles;
}

bool Same(const Triangle& a, const Triangle& b, std::size_t turn) {
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (std::abs(a[k][axis] - b[(k + turn) % 3][axis]) > 1e-3f) {
                return false;
            }
        }
    }
    return true;
}

// Expected triangles that no drawn one matches, corner order and winding included.
std::size_t Unmatched(const std::vector<Triangle>& expected, const std::vector<Triangle>& drawn) {
    std::size_t unmatched = 0;
    for (const Triangle& want : expected) {
        bool found = false;
        for (const Triangle& got : drawn) {
            found = found || Same(want, got, 0) || Same(want, got, 1) || Same(want, got, 2);
        }
        unmatched += found ? 0 : 1;
    }
    return unmatched;
}

// The figure alone, and after a still reference sequence of two frames, which gives way to the
// first sequence that moves.
class HalfLifePose : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        figure_.stillFrames = GetParam();
        const std::string path = (folder_.path() / "figure.mdl").string();
        hux::fixture::WriteBytes(path, hux::fixture::HalfLifeMdlBytes(figure_));
        hux::LoadResult loaded = hux::LoadModelFile(path);
        if (const auto* failure = std::get_if<hux::LoadFailure>(&loaded)) {
            FAIL() << failure->reason;
        }
        model_ = std::get<hux::Model>(std::move(loaded));
    }

    kvo::testing::TempFolder folder_;
    HalfLifeModel figure_ = hux::fixture::StandingFigure();
    hux::Model model_;
};

TEST_P(HalfLifePose, TheRestPoseIsTheBindPoseOfEveryBone) {
    const std::vector<Triangle> expected = Expected(figure_, std::nullopt);
    const std::vector<Triangle> drawn = Drawn(model_, std::nullopt);
    EXPECT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(Unmatched(expected, drawn), 0u);
}

TEST_P(HalfLifePose, EveryFrameOfTheSequenceStandsWhereItsBonesPutIt) {
    // Four frames at 2 per second, baked at 30: the file's frame f is baked frame 15 f.
    ASSERT_DOUBLE_EQ(model_.frameRate, 30);
    ASSERT_EQ(model_.meshes.front().frames.size(), 60u);
    for (int frame = 0; frame < figure_.frames; ++frame) {
        const std::vector<Triangle> expected = Expected(figure_, frame);
        const auto baked = static_cast<std::size_t>(15 * frame);
        EXPECT_EQ(Unmatched(expected, Drawn(model_, baked)), 0u) << "frame " << frame;
        EXPECT_GT(Unmatched(expected, Drawn(model_, std::nullopt)), 0u)
            << "frame " << frame << " is not the bind pose";
    }
}

INSTANTIATE_TEST_SUITE_P(StillFramesFirst, HalfLifePose, ::testing::Values(0, 2));

TEST(HalfLifeBrokenChain, ABoneNamingItselfAsItsParentStillLoads) {
    // Its parent link then runs in a circle: placing the bones must still come to an end.
    kvo::testing::TempFolder folder;
    const std::string path = (folder.path() / "broken.mdl").string();
    HalfLifeModel figure = hux::fixture::StandingFigure();
    figure.bones[1].parent = 1;
    hux::fixture::WriteBytes(path, hux::fixture::HalfLifeMdlBytes(figure));
    EXPECT_TRUE(std::holds_alternative<hux::Model>(hux::LoadModelFile(path)));
}

}  // namespace
