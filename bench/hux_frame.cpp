// bench-hux-frame: the 3D module's frame time on the software renderer, for a generated model of
// about 10 000 triangles, beside the floor of a frame that only clears, and for a textured,
// light-mapped, shader-scripted room of about 50 000 triangles seen from inside. Prints in
// milliseconds "FRAME FLOOR MAP_MEDIAN MAP_95TH". Needs DISPLAY.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "camera.h"
#include "geometry.h"
#include "map_model.h"
#include "renderer.h"

namespace {

constexpr int kQuadsAcross = 71;  // 2 x 71 x 71 = 10 082 triangles
constexpr int kFrames = 200;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A rippled square sheet: every pixel of the frame is shaded, with lighting that varies.
hux::Model Sheet() {
    hux::Mesh mesh;
    for (int y = 0; y <= kQuadsAcross; ++y) {
        for (int x = 0; x <= kQuadsAcross; ++x) {
            const float u = static_cast<float>(x) / kQuadsAcross;
            const float v = static_cast<float>(y) / kQuadsAcross;
            mesh.positions.insert(
                mesh.positions.end(),
                {u * 2 - 1, v * 2 - 1, 0.1F * std::sin(u * 12) * std::cos(v * 9)});
            mesh.texcoords.insert(mesh.texcoords.end(), {u, v});
        }
    }
    for (int y = 0; y < kQuadsAcross; ++y) {
        for (int x = 0; x < kQuadsAcross; ++x) {
            const auto a = static_cast<std::uint32_t>(y * (kQuadsAcross + 1) + x);
            const auto c = a + kQuadsAcross + 1;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    }
    hux::Model model;
    model.meshes.push_back(std::move(mesh));
    return model;
}

// The frame times in milliseconds, sorted.
std::vector<double> FrameMilliseconds(hux::Renderer& renderer, const hux::Scene& scene,
                                      const hux::Camera& camera, QOpenGLExtraFunctions& gl) {
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        QElapsedTimer timer;
        timer.start();
        renderer.Render(scene, camera, QSize(kWidth, kHeight), 0);
        gl.glFinish();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times;
}

double Share(const std::vector<double>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fputs("bench-hux-frame: no OpenGL context\n", stderr);
        return 1;
    }
    QOpenGLFramebufferObject target(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
    target.bind();
    hux::Renderer renderer;
    if (!renderer.Initialize()) {
        return 1;
    }
    hux::Scene scene;
    scene.material.specularPower = 20;
    hux::Camera camera;
    const auto model = std::make_shared<const hux::Model>(Sheet());
    camera.Frame(hux::ModelBounds(*model));
    QOpenGLExtraFunctions& gl = *context.extraFunctions();
    // The floor first: the same frame with nothing to draw.
    const double floor = Share(FrameMilliseconds(renderer, scene, camera, gl), 0.5);
    renderer.SetModel(model, std::nullopt);
    const double frame = Share(FrameMilliseconds(renderer, scene, camera, gl), 0.5);
    const auto room = std::make_shared<const hux::Model>(bench::LitRoom());
    camera.Present(*room);
    renderer.SetModel(room, std::nullopt);
    const std::vector<double> map = FrameMilliseconds(renderer, hux::Scene(), camera, gl);
    std::printf("%.3f %.3f %.3f %.3f\n", frame, floor, Share(map, 0.5), Share(map, 0.95));
    return 0;
}
