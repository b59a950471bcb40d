// Draws the model with the scene's material, lighting, layers and effect, in the current
// OpenGL context (a window's, or a test's framebuffer).
#pragma once

#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSize>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera.h"
#include "image.h"
#include "model.h"
#include "scene.h"

namespace hux {

class Renderer : protected QOpenGLFunctions {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Once, with the context current; false when the built-in shaders do not build.
    bool Initialize();

    // The model to draw, at its first pose; nothing draws none. On failure why it cannot be
    // drawn, and nothing is drawn.
    std::optional<std::string> SetModel(std::shared_ptr<const Model> model,
                                        std::optional<int> smoothing);
    // The animation frame to draw, or the normals of another smoothing.
    void SetPose(std::size_t frame, std::optional<int> smoothing);
    // False when there is no room for the image.
    bool SetLayer(Layer layer, const Image& image);
    // The layer gives the file's own images back.
    void ClearLayer(Layer layer);
    // Builds the effect's shading; on failure the compiler's log, and the shading stays.
    std::optional<std::string> SetEffect(const std::string& source);
    void ClearEffect();
    // Whether the shading changes with time by itself.
    bool Animated() const { return animatedEffect_; }

    void Render(const Scene& scene, const Camera& camera, QSize pixels, float seconds);

  private:
    // The buffers of one batch of the model, in glGenBuffers' names.
    enum Buffer { kPositions, kNormals, kTexcoords, kLightMapTexcoords, kColors, kEdges, kBuffers };
    struct DrawnBuffers {
        std::array<GLuint, kBuffers> names{};
        int vertices = 0;
    };

    // False, with the reason in uploadFailure_, when OpenGL or this process has no room.
    bool Upload();
    bool FillBuffer(GLuint name, GLenum target, const void* data, std::size_t bytes);
    // Every batch's buffers at once, not one by one.
    void DeleteBuffers();
    void SetUniforms(QOpenGLShaderProgram& program, const Scene& scene, const Camera& camera,
                     float aspect, float seconds);
    void Draw(QOpenGLShaderProgram& program, const Scene& scene);
    void DrawMesh(QOpenGLShaderProgram& program, const Scene& scene, std::size_t index);
    // Blending, culling and the alpha test of a surface.
    void SetStage(QOpenGLShaderProgram& program, const Stage& stage);
    // Binds the image a layer shows on mesh: the dialog's while it is set, else the file's.
    void BindLayer(QOpenGLShaderProgram& program, Layer layer, std::int32_t own);
    bool UploadModelImages();

    std::shared_ptr<const Model> model_;
    std::size_t frame_ = 0;
    std::optional<int> smoothing_;
    std::vector<DrawnBuffers> meshes_;
    std::vector<GLuint> bufferNames_;  // every batch's, made and deleted together
    std::string uploadFailure_;
    std::unique_ptr<QOpenGLShaderProgram> builtIn_;
    std::unique_ptr<QOpenGLShaderProgram> effect_;
    bool animatedEffect_ = false;
    std::array<GLuint, kLayerCount> textures_{};
    std::vector<GLuint> modelImages_;  // the file's own textures and light maps
};

}  // namespace hux
