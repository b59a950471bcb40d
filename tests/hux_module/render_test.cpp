// What the scene commands do to the picture: the cube drawn into a framebuffer of the test's
// own on Mesa's software renderer, read back pixel by pixel.
#include <gtest/gtest.h>
#include <poll.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <cmath>
#include <memory>

#include "byte_writer.h"
#include "camera.h"
#include "channel/fields.h"
#include "game_look_fixtures.h"
#include "model_fixtures.h"
#include "model_loader.h"
#include "quake_fixtures.h"
#include "renderer.h"
#include "scene.h"
#include "support/file_text.h"
#include "support/models.h"
#include "support/temp_folder.h"
#include "textured_fixtures.h"

namespace hux {
namespace {

constexpr int kSide = 200;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_.create();
        ASSERT_TRUE(context_.create());
        ASSERT_TRUE(context_.makeCurrent(&surface_));
        frame_ = std::make_unique<QOpenGLFramebufferObject>(kSide, kSide,
                                                            QOpenGLFramebufferObject::Depth);
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Initialize());
        Show(testing::Cube());
    }
    void TearDown() override {
        renderer_.reset();
        frame_.reset();
        context_.doneCurrent();
    }

    void Show(Model model) {
        auto shown = std::make_shared<const Model>(std::move(model));
        camera_.Frame(ModelBounds(*shown));
        renderer_->SetModel(shown, scene_.material.smoothing);
    }

    // Loads a fixture that wears its own look and shows it as the module shows a file it opened.
    void ShowTextured(std::string_view name) {
        const auto path = fixture::WriteTexturedFixture(name, folder_.path() / std::string(name));
        LoadResult loaded = LoadModelFile(path.string());
        ASSERT_TRUE(std::holds_alternative<Model>(loaded)) << name;
        auto shown = std::make_shared<const Model>(std::get<Model>(std::move(loaded)));
        camera_.Present(*shown);
        renderer_->SetModel(shown, scene_.material.smoothing);
    }

    // Applies a message as the module does with one it has taken.
    void Send(const std::string& message) {
        const SceneChange change = ApplySceneCommand(scene_, velmo::SplitMessage(message));
        ASSERT_NE(change.kind, SceneChange::Kind::kNone) << message;
        if (change.kind == SceneChange::Kind::kNormals) {
            renderer_->SetPose(0, scene_.material.smoothing);
        }
    }

    QImage Draw() {
        frame_->bind();
        renderer_->Render(scene_, camera_, QSize(kSide, kSide), 0);
        frame_->release();
        return frame_->toImage();
    }

    static bool Background(QRgb pixel) {
        return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 70 &&
               std::abs(qBlue(pixel) - qRed(pixel)) < 20 && qBlue(pixel) > qRed(pixel);
    }

    static int Covered(const QImage& image) {
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                covered += Background(image.pixel(x, y)) ? 0 : 1;
            }
        }
        return covered;
    }

    static QRgb Centre(const QImage& image) { return image.pixel(kSide / 2, kSide / 2 + 10); }

    // Whether most of the square of side 40 in the middle shows the model: a figure seen from
    // the front may show the background between its limbs.
    static bool CoversTheMiddle(const QImage& image) {
        int covered = 0;
        for (int y = kSide / 2 - 20; y < kSide / 2 + 20; ++y) {
            for (int x = kSide / 2 - 20; x < kSide / 2 + 20; ++x) {
                covered += Background(image.pixel(x, y)) ? 0 : 1;
            }
        }
        return covered > 40 * 40 / 2;
    }

    // How much the brightness varies over a patch in the middle of the front face.
    static int Spread(const QImage& image) {
        int lowest = 255;
        int highest = 0;
        for (int y = kSide / 2; y < kSide / 2 + 30; ++y) {
            for (int x = kSide / 2 - 20; x < kSide / 2 + 20; ++x) {
                const int grey = qGray(image.pixel(x, y));
                lowest = std::min(lowest, grey);
                highest = std::max(highest, grey);
            }
        }
        return highest - lowest;
    }

    // Whether pixel has about the hue of colour: each channel's share of the brightest agrees.
    static bool HueOf(QRgb pixel, fixture::Rgb colour) {
        const float seen[3] = {static_cast<float>(qRed(pixel)), static_cast<float>(qGreen(pixel)),
                               static_cast<float>(qBlue(pixel))};
        const float meant[3] = {static_cast<float>(colour.r), static_cast<float>(colour.g),
                                static_cast<float>(colour.b)};
        const float seenTop = std::max({seen[0], seen[1], seen[2], 1.0F});
        const float meantTop = std::max({meant[0], meant[1], meant[2]});
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(seen[channel] / seenTop - meant[channel] / meantTop) > 0.15F) {
                return false;
            }
        }
        return seenTop > 60;
    }

    kvo::testing::TempFolder folder_;
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> frame_;
    std::unique_ptr<Renderer> renderer_;
    Scene scene_;
    Camera camera_;
};

TEST_F(RenderTest, TheFramedModelCoversTheMiddleAndLeavesAMargin) {
    const QImage image = Draw();
    EXPECT_FALSE(Background(Centre(image)));
    EXPECT_TRUE(Background(image.pixel(2, 2)));
    EXPECT_TRUE(Background(image.pixel(kSide - 3, kSide - 3)));
    EXPECT_GT(Covered(image), kSide * kSide / 6);
}

TEST_F(RenderTest, DiffuseRedTurnsTheModelRed) {
    const QRgb before = Centre(Draw());
    EXPECT_LT(std::abs(qRed(before) - qGreen(before)), 10);
    Send("Zyn.Object.Diffuse:255;");
    const QRgb after = Centre(Draw());
    EXPECT_GT(qRed(after), 2 * qGreen(after) + 40);
    EXPECT_GT(qRed(after), 2 * qBlue(after) + 40);
}

TEST_F(RenderTest, EveryColourCommandChangesThePicture) {
    struct Case {
        const char* message;
        const char* what;
    };
    // Specular shows only with a power; the others on their own.
    const Case cases[] = {
        {"Zyn.Object.Ambience:16711680;", "ambience"},
        {"Zyn.Object.Emissive:65280;", "emissive"},
        {"Zyn.Light.AmbientColor:255;", "ambient light colour"},
        {"Zyn.Light.Color:16711680;", "light colour"},
        {"Zyn.Light.Ambient:90;", "ambient strength"},
        {"Zyn.Light.Power:1000;", "light strength"},
        {"Zyn.Object.SpecularPower:10;", "specular power"},
        {"Zyn.Object.Smoothing:100;", "smoothing"},
    };
    for (const Case& one : cases) {
        scene_ = Scene();
        renderer_->SetPose(0, scene_.material.smoothing);
        const QImage before = Draw();
        Send(one.message);
        EXPECT_NE(Draw(), before) << one.what;
    }
}

TEST_F(RenderTest, WireframeCoversFewerPixels) {
    const int solid = Covered(Draw());
    Send("Zyn.Object.Wireframe:1;");
    const int wire = Covered(Draw());
    EXPECT_LT(wire, solid / 3);
    EXPECT_GT(wire, 0);
    Send("Zyn.Object.Wireframe:0;");
    EXPECT_EQ(Covered(Draw()), solid);
}

TEST_F(RenderTest, UnlitRemovesTheShadingAcrossAFace) {
    EXPECT_GT(Spread(Draw()), 8);
    Send("Zyn.Object.Light:1;");
    EXPECT_LE(Spread(Draw()), 1);
    Send("Zyn.Object.Light:0;");
    EXPECT_GT(Spread(Draw()), 8);
}

TEST_F(RenderTest, ABaseTextureShowsBothColoursOfItsChecker) {
    renderer_->SetLayer(Layer::kTexture, testing::Checker(0x0000FF, 0xFF0000));
    const QImage image = Draw();
    int red = 0;
    int blue = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel) > 2 * qBlue(pixel) + 30 ? 1 : 0;
            blue += qBlue(pixel) > 2 * qRed(pixel) + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
}

TEST_F(RenderTest, EveryOtherLayerChangesThePicture) {
    const QImage plain = Draw();
    for (const Layer layer :
         {Layer::kLightMap, Layer::kBlendMap, Layer::kDetailMap, Layer::kSphereMap}) {
        Renderer fresh;
        ASSERT_TRUE(fresh.Initialize());
        fresh.SetModel(std::make_shared<const Model>(testing::Cube()), std::nullopt);
        fresh.SetLayer(layer, testing::Checker(0x00FF00, 0x000080));
        frame_->bind();
        fresh.Render(scene_, camera_, QSize(kSide, kSide), 0);
        frame_->release();
        EXPECT_NE(frame_->toImage(), plain) << "layer " << static_cast<int>(layer);
    }
}

TEST_F(RenderTest, TheZoomThumbsEndsGiveDifferentSizes) {
    const int framed = Covered(Draw());
    Send("Zyn.Camera.FOV:-608;");
    const int wide = Covered(Draw());
    Send("Zyn.Camera.FOV:-944;");
    const int narrow = Covered(Draw());
    EXPECT_LT(wide, framed * 3 / 4);
    EXPECT_GT(narrow, framed * 4 / 3);
}

TEST_F(RenderTest, AnEffectThatFailsKeepsThePictureAndOneThatBuildsChangesIt) {
    const QImage before = Draw();
    const auto log = renderer_->SetEffect("void main() { gl_FragColor = nonsense; }\n");
    ASSERT_TRUE(log.has_value());
    EXPECT_FALSE(log->empty());
    EXPECT_EQ(Draw(), before);
    EXPECT_FALSE(
        renderer_->SetEffect("void main() {\n"
                             "    gl_FragColor = vec4(0.0, huxShade().g, 0.0, 1.0);\n"
                             "}\n"));
    const QRgb green = Centre(Draw());
    EXPECT_GT(qGreen(green), 60);
    EXPECT_EQ(qRed(green), 0);
    // A failing effect after a working one keeps the working one.
    EXPECT_TRUE(renderer_->SetEffect("not a shader"));
    EXPECT_EQ(Centre(Draw()), green);
    renderer_->ClearEffect();
    EXPECT_EQ(Draw(), before);
}

TEST_F(RenderTest, TheSampleEffectsBuildAndChangeThePicture) {
    const QImage plain = Draw();
    for (const char* name : {"toon.fx", "pulse.psh"}) {
        const std::string source = velmo::test::FileText(std::string(HUX_EFFECTS_DIR) + "/" + name);
        ASSERT_FALSE(source.empty()) << name;
        EXPECT_EQ(renderer_->SetEffect(source), std::nullopt) << name;
        frame_->bind();
        renderer_->Render(scene_, camera_, QSize(kSide, kSide), 0.25F);
        frame_->release();
        EXPECT_NE(frame_->toImage(), plain) << name;
    }
    EXPECT_TRUE(renderer_->Animated());
}

TEST_F(RenderTest, EveryKindOfModelShowsAndMovesWhereItHasAnAnimation) {
    const QString folder = QDir::tempPath() + QStringLiteral("/hux-kinds-") +
                           QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    for (const std::string_view name : fixture::FixtureNames()) {
        if (name.starts_with("heavy")) {
            continue;
        }
        const std::string path = folder.toStdString() + "/" + std::string(name);
        fixture::WriteFixture(name, path);
        LoadResult loaded = LoadModelFile(path);
        ASSERT_TRUE(std::holds_alternative<Model>(loaded)) << name;
        const Model& model = std::get<Model>(loaded);
        const std::size_t frames = model.meshes.front().frames.size();
        EXPECT_EQ(frames > 0, name.starts_with("walking")) << name;
        Show(model);
        const QImage first = Draw();
        EXPECT_TRUE(CoversTheMiddle(first)) << name;
        EXPECT_GT(Covered(first), kSide * kSide / 10) << name;
        if (frames > 0) {
            renderer_->SetPose(frames - 1, std::nullopt);
            EXPECT_NE(Draw(), first) << name;
        }
    }
    QDir(folder).removeRecursively();
}

struct LookCase {
    const char* fixture;
    fixture::Rgb colour;
};

TEST_F(RenderTest, EveryKindShowsTheColoursOfItsOwnTextureOrMaterial) {
    const LookCase cases[] = {
        {"skinned.md2", fixture::kSkinGreen},
        {"skinned.md3", fixture::kSkinBlue},
        {"textured.3ds", fixture::kTextureRed},
        {"coloured.x", fixture::kMaterialYellow},
        {"skinned-halflife.mdl", fixture::kEmbeddedOrange},
        {"skinned-gamestudio.mdl", fixture::kEmbeddedTeal},
    };
    for (const LookCase& one : cases) {
        ShowTextured(one.fixture);
        const QRgb centre = Centre(Draw());
        EXPECT_TRUE(HueOf(centre, one.colour)) << one.fixture << " shows " << qRed(centre) << ","
                                               << qGreen(centre) << "," << qBlue(centre);
    }
}

// The model as the module gets it: read by the loader process, its answer checked.
Model LoadThroughTheLoader(const std::string& path) {
    LoaderSettings settings = DefaultLoaderSettings();
    settings.program = HUX_LOADER;
    ModelLoader loader(settings);
    loader.Start(path);
    pollfd ready{loader.Descriptor(), POLLIN, 0};
    if (ready.fd < 0 || poll(&ready, 1, 60000) != 1) {
        ADD_FAILURE() << path << ": no answer from the loader";
        return {};
    }
    LoadResult loaded = loader.Finish();
    if (const auto* failure = std::get_if<LoadFailure>(&loaded)) {
        ADD_FAILURE() << path << ": " << failure->reason;
        return {};
    }
    return std::get<Model>(std::move(loaded));
}

TEST_F(RenderTest, AGameStudioModelIsLitFromTheFrontInItsOwnSkin) {
    // Its front face, lit, against the same face with the light source off: what a face turned
    // away from the light would show.
    const fixture::GameStudioStorage cases[] = {
        {},
        {.oneColourSkin = true},
        {.normalsInward = true},
        {.counterClockwise = true},
        {.oneColourSkin = true, .normalsInward = true, .counterClockwise = true},
    };
    for (const fixture::GameStudioStorage& one : cases) {
        const std::string path = (folder_.path() / "gamestudio.mdl").string();
        fixture::WriteBytes(path, fixture::GameStudioMdlBytes(fixture::kEmbeddedTeal, one));
        auto shown = std::make_shared<const Model>(LoadThroughTheLoader(path));
        ASSERT_FALSE(shown->meshes.empty());
        camera_.Present(*shown);
        renderer_->SetModel(shown, scene_.material.smoothing);
        const std::string which = std::string(one.oneColourSkin ? "one colour" : "textured") +
                                  (one.normalsInward ? ", normals inward" : "") +
                                  (one.counterClockwise ? ", counter-clockwise" : "");
        const QImage lit = Draw();
        const QRgb front = Centre(lit);
        Send("Zyn.Light.Power:0;");
        const QRgb unlit = Centre(Draw());
        Send("Zyn.Light.Power:5000;");
        EXPECT_TRUE(HueOf(front, fixture::kEmbeddedTeal))
            << which << " shows " << qRed(front) << "," << qGreen(front) << "," << qBlue(front);
        const int skin =
            qGray(fixture::kEmbeddedTeal.r, fixture::kEmbeddedTeal.g, fixture::kEmbeddedTeal.b);
        EXPECT_GT(qGray(front), skin / 2) << which;
        EXPECT_GT(qGray(front), 2 * qGray(unlit)) << which << ": " << qGray(unlit);
        EXPECT_GT(qGray(front), qGray(lit.pixel(2, 2)) + 30) << which;
    }
}

TEST_F(RenderTest, AMapIsSeenFromInsideAtItsPlayerStart) {
    ShowTextured("room.bsp");
    const QImage image = Draw();
    // Walls all round: nothing of the background shows.
    EXPECT_EQ(Covered(image), kSide * kSide);
    // Ahead, the player start looks at the blue wall in the pk3; below lies the floor, yellow
    // under a red light map.
    EXPECT_TRUE(HueOf(image.pixel(kSide / 2, kSide / 2), fixture::kWallBlue));
    const QRgb floor = image.pixel(kSide / 2, kSide - 3);
    EXPECT_GT(qRed(floor), 3 * qBlue(floor) + 20) << qRed(floor) << "," << qBlue(floor);
    EXPECT_GT(qRed(floor), 2 * qGreen(floor)) << qRed(floor) << "," << qGreen(floor);
}

TEST_F(RenderTest, TheDialogsTextureGoesOverTheFilesOwnUntilCleared) {
    ShowTextured("skinned.md2");
    const QImage own = Draw();
    ASSERT_TRUE(HueOf(Centre(own), fixture::kSkinGreen));
    renderer_->SetLayer(Layer::kTexture, testing::Checker(0x0000FF, 0x0000FF));
    EXPECT_TRUE(HueOf(Centre(Draw()), {255, 0, 0}));
    renderer_->ClearLayer(Layer::kTexture);
    EXPECT_EQ(Draw(), own);
}

TEST_F(RenderTest, AnAnimationFrameMovesTheModel) {
    Show(testing::MovingCube(3, 10));
    const QImage rest = Draw();
    renderer_->SetPose(2, std::nullopt);
    EXPECT_NE(Draw(), rest);
}

// The quad map through the loader, framed from the front as a model is.
class QuadMapTest : public RenderTest {
  protected:
    void ShowQuad(const fixture::QuadMap& quad, const std::string& name) {
        const auto path = fixture::WriteQuadMap(folder_.path() / name, quad);
        auto shown = std::make_shared<const Model>(LoadThroughTheLoader(path.string()));
        ASSERT_FALSE(shown->meshes.empty()) << name;
        camera_.Frame(ModelBounds(*shown));
        renderer_->SetModel(shown, scene_.material.smoothing);
    }

    // The quad spans about 41 to 159 across the middle row: its pixel at a share of its width.
    static QRgb Across(const QImage& image, float share) {
        return image.pixel(static_cast<int>(std::lround(41 + 118 * share)), kSide / 2);
    }
};

struct StageCase {
    const char* what;
    std::string stages;
    bool halfClear;  // the picture's right half has alpha 0
    bool backToViewer;
    bool left, right;  // whether the quad's left and right quarters show the picture
};

TEST_F(QuadMapTest, AShaderScriptsAlphaTestAndSidesShowAsInTheGame) {
    const std::string picture = fixture::kQuadPicture;
    const StageCase cases[] = {
        {"a half or more alpha kept", "{ { map " + picture + "\n alphaFunc GE128 } }", true, false,
         true, false},
        {"below a half kept", "{ { map " + picture + "\n alphaFunc LT128 } }", true, false, false,
         true},
        {"no alpha test: opaque", "{ { map " + picture + " } }", true, false, true, true},
        {"two-sided, its back to the viewer", "{ cull none\n { map " + picture + " } }", false,
         true, true, true},
        {"one-sided, its back to the viewer", "{ { map " + picture + " } }", false, true, false,
         false},
        {"one-sided, its front to the viewer", "{ { map " + picture + " } }", false, false, true,
         true},
    };
    for (const StageCase& one : cases) {
        fixture::QuadMap quad;
        quad.script = "textures/look/quad\n" + one.stages + "\n";
        quad.picture = one.halfClear ? fixture::HalfClearPicture(fixture::kSkinGreen)
                                     : fixture::PlainPicture(fixture::kSkinGreen);
        quad.backToViewer = one.backToViewer;
        ShowQuad(quad, one.what);
        const QImage image = Draw();
        for (const auto& [share, shows] :
             {std::pair{0.25F, one.left}, std::pair{0.75F, one.right}}) {
            const QRgb pixel = Across(image, share);
            EXPECT_EQ(HueOf(pixel, fixture::kSkinGreen), shows)
                << one.what << " at " << share << ": " << qRed(pixel) << "," << qGreen(pixel) << ","
                << qBlue(pixel);
            EXPECT_EQ(Background(pixel), !shows) << one.what << " at " << share;
        }
    }
}

TEST_F(QuadMapTest, AnAddedStageBrightensWhatLiesBehindIt) {
    fixture::QuadMap quad;
    quad.script = "textures/look/quad\n{ { map " + std::string(fixture::kQuadPicture) +
                  "\n blendFunc GL_ONE GL_ONE } }\n";
    quad.picture = fixture::PlainPicture({120, 0, 0});
    ShowQuad(quad, "added");
    const QRgb behind = Draw().pixel(2, 2);
    const QRgb added = Centre(Draw());
    EXPECT_GT(qRed(added), qRed(behind) + 40);
    EXPECT_NEAR(qGreen(added), qGreen(behind), 3);
    EXPECT_NEAR(qBlue(added), qBlue(behind), 3);
}

struct LightCase {
    std::array<std::uint8_t, 3> light;
    fixture::Rgb texture;
    fixture::Rgb seen;
};

TEST_F(QuadMapTest, ALightMapLightsItsFaceAsBrightlyAsTheGame) {
    // Stored light is doubled; a texel whose channel would pass 255 is scaled to keep its hue.
    const LightCase cases[] = {
        {{64, 64, 64}, {128, 128, 128}, {64, 64, 64}},
        {{20, 40, 80}, {255, 255, 255}, {40, 80, 160}},
        {{200, 100, 50}, {255, 255, 255}, {255, 128, 64}},
    };
    for (const LightCase& one : cases) {
        fixture::QuadMap quad;
        quad.shader = "textures/images/picture";
        quad.picture = fixture::PlainPicture(one.texture);
        quad.lightMapped = true;
        quad.light = one.light;
        ShowQuad(quad, "lit " + std::to_string(one.light[0]));
        const QRgb pixel = Centre(Draw());
        EXPECT_NEAR(qRed(pixel), one.seen.r, 5) << static_cast<int>(one.light[0]);
        EXPECT_NEAR(qGreen(pixel), one.seen.g, 5) << static_cast<int>(one.light[0]);
        EXPECT_NEAR(qBlue(pixel), one.seen.b, 5) << static_cast<int>(one.light[0]);
    }
}

TEST_F(QuadMapTest, ALightMapIsFilteredBetweenItsTexels) {
    // From the middle of a dark texel at the left edge to a bright one's at the right.
    fixture::QuadMap quad;
    quad.shader = "textures/images/picture";
    quad.picture = fixture::PlainPicture({255, 255, 255});
    quad.lightMapped = true;
    quad.light = {120, 120, 120};
    quad.leadingLight = {{0, 0, 0}, {120, 120, 120}};
    constexpr float kTexel = 1.0F / 128;  // a map's light maps are 128 texels wide
    quad.lightFrom = {0.5F * kTexel, 0.5F * kTexel};
    quad.lightTo = {1.5F * kTexel, 0.5F * kTexel};
    ShowQuad(quad, "gradient");
    const QImage image = Draw();
    for (const float share : {0.25F, 0.5F, 0.75F}) {
        EXPECT_NEAR(qGray(Across(image, share)), 240 * share, 25) << share;
    }
}

TEST_F(RenderTest, AnIdModelShowsItsFront) {
    // A plate thin along the file's forward axis: seen from the front it is wide, in profile
    // a line.
    const std::string path = (folder_.path() / "plate.md3").string();
    fixture::WriteBytes(path, fixture::Md3Bytes(1, {0.05F, 1, 2}));
    LoadResult loaded = LoadModelFile(path);
    ASSERT_TRUE(std::holds_alternative<Model>(loaded));
    Show(std::get<Model>(std::move(loaded)));
    const QImage image = Draw();
    int left = kSide;
    int right = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (!Background(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(right - left, kSide / 3);
}

TEST_F(RenderTest, AModelThatWalksAwayFromItsFirstFrameStaysInView) {
    constexpr int kFrames = 8;  // the cube walks 7 of its sides' halves along x
    Show(testing::MovingCube(kFrames, 10));
    for (int frame = 0; frame < kFrames; ++frame) {
        renderer_->SetPose(static_cast<std::size_t>(frame), std::nullopt);
        const QImage image = Draw();
        EXPECT_GT(Covered(image), kSide * kSide / 50) << frame;
        for (int along = 0; along < kSide; ++along) {
            for (const QPoint edge : {QPoint(along, 0), QPoint(along, kSide - 1), QPoint(0, along),
                                      QPoint(kSide - 1, along)}) {
                ASSERT_TRUE(Background(image.pixel(edge)))
                    << frame << " at " << edge.x() << "," << edge.y();
            }
        }
    }
}

}  // namespace
}  // namespace hux
