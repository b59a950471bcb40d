#include "renderer.h"

#include <QVector3D>

#include "geometry.h"
#include "shading.h"

namespace hux {

namespace {

// Vertex attribute places, fixed before linking so that every program shares them.
enum Attribute {
    kPositionAttribute,
    kNormalAttribute,
    kTexcoordAttribute,
    kLightMapTexcoordAttribute,
    kColorAttribute,
    kAttributeCount
};

constexpr std::array<const char*, kLayerCount> kSamplers{"huxTexture", "huxLightMap", "huxBlendMap",
                                                         "huxDetailMap", "huxSphereMap"};
constexpr std::array<const char*, kLayerCount> kPresent{
    "huxHasTexture", "huxHasLightMap", "huxHasBlendMap", "huxHasDetailMap", "huxHasSphereMap"};

QVector3D Rgb(std::uint32_t color) {
    return QVector3D(static_cast<float>(color & 0xFF), static_cast<float>((color >> 8) & 0xFF),
                     static_cast<float>((color >> 16) & 0xFF)) /
           255.0F;
}

std::unique_ptr<QOpenGLShaderProgram> Build(const std::string& fragment, QString& log) {
    auto program = std::make_unique<QOpenGLShaderProgram>();
    const bool built = program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
                       program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                        QByteArray::fromStdString(fragment));
    program->bindAttributeLocation("huxVertex", kPositionAttribute);
    program->bindAttributeLocation("huxVertexNormal", kNormalAttribute);
    program->bindAttributeLocation("huxVertexUv", kTexcoordAttribute);
    program->bindAttributeLocation("huxVertexLightUv", kLightMapTexcoordAttribute);
    program->bindAttributeLocation("huxVertexColor", kColorAttribute);
    if (!built || !program->link()) {
        log = program->log();
        return nullptr;
    }
    return program;
}

template <class T>
void Fill(QOpenGLBuffer& buffer, const std::vector<T>& data) {
    if (!buffer.isCreated()) {
        buffer.create();
    }
    buffer.bind();
    buffer.allocate(data.data(), static_cast<int>(data.size() * sizeof(T)));
    buffer.release();
}

// Uploads image into texture (made when 0): rows go up from the bottom in OpenGL, so the
// image's top row is v = 1. Without mipmaps any size of image is complete.
void LoadTexture(QOpenGLFunctions& gl, GLuint& texture, const Image& image, GLint wrap) {
    if (texture == 0) {
        gl.glGenTextures(1, &texture);
    }
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> flipped(image.rgba.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&image.rgba[static_cast<std::size_t>(y) * row], row,
                    &flipped[static_cast<std::size_t>(image.height - 1 - y) * row]);
    }
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, flipped.data());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Textures and buffers belong to the context, which is current when the owner goes.
    if (QOpenGLContext::currentContext() != nullptr) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        glDeleteTextures(static_cast<GLsizei>(modelImages_.size()), modelImages_.data());
    }
}

bool Renderer::Initialize() {
    initializeOpenGLFunctions();
    QString log;
    builtIn_ = Build(BuiltInFragmentShader(), log);
    if (!builtIn_) {
        qWarning("Hux: the built-in shading does not build: %s", qPrintable(log));
    }
    return builtIn_ != nullptr;
}

void Renderer::SetModel(std::shared_ptr<const Model> model, std::optional<int> smoothing) {
    model_ = std::move(model);
    meshes_.clear();
    frame_ = 0;
    smoothing_ = smoothing;
    UploadModelImages();
    Upload();
}

void Renderer::UploadModelImages() {
    glDeleteTextures(static_cast<GLsizei>(modelImages_.size()), modelImages_.data());
    modelImages_.assign(model_ ? model_->images.size() : 0, 0);
    for (std::size_t index = 0; index < modelImages_.size(); ++index) {
        // The file's textures tile, as the games that made them do.
        LoadTexture(*this, modelImages_[index], model_->images[index], GL_REPEAT);
    }
}

void Renderer::SetPose(std::size_t frame, std::optional<int> smoothing) {
    if (frame == frame_ && smoothing == smoothing_) {
        return;
    }
    frame_ = frame;
    smoothing_ = smoothing;
    Upload();
}

void Renderer::Upload() {
    if (!model_) {
        meshes_.clear();
        return;
    }
    // Another pose of the same model refills the positions and normals it has; the texture
    // coordinates and edges are the same in every pose.
    const bool samePoses = meshes_.size() == model_->meshes.size();
    if (!samePoses) {
        meshes_.clear();
    }
    for (std::size_t index = 0; index < model_->meshes.size(); ++index) {
        const DrawnMesh drawn = BuildDrawnMesh(model_->meshes[index], frame_, smoothing_);
        if (!samePoses) {
            meshes_.push_back(std::make_unique<DrawnBuffers>());
        }
        DrawnBuffers& buffers = *meshes_[index];
        Fill(buffers.positions, drawn.positions);
        Fill(buffers.normals, drawn.normals);
        if (samePoses) {
            continue;
        }
        Fill(buffers.texcoords, drawn.texcoords);
        Fill(buffers.lightMapTexcoords, drawn.lightMapTexcoords);
        Fill(buffers.colors, drawn.colors);
        buffers.vertices = static_cast<int>(drawn.positions.size() / 3);
        std::vector<std::uint32_t> edges;
        edges.reserve(static_cast<std::size_t>(buffers.vertices) * 2);
        for (std::uint32_t first = 0; first + 2 < static_cast<std::uint32_t>(buffers.vertices);
             first += 3) {
            edges.insert(edges.end(), {first, first + 1, first + 1, first + 2, first + 2, first});
        }
        Fill(buffers.edges, edges);
    }
}

void Renderer::SetLayer(Layer layer, const Image& image) {
    // The detail map tiles, the others clamp.
    LoadTexture(*this, textures_[static_cast<std::size_t>(layer)], image,
                layer == Layer::kDetailMap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Renderer::ClearLayer(Layer layer) {
    GLuint& texture = textures_[static_cast<std::size_t>(layer)];
    glDeleteTextures(1, &texture);
    texture = 0;
}

std::optional<std::string> Renderer::SetEffect(const std::string& source) {
    QString log;
    auto program = Build(EffectFragmentShader(source), log);
    if (!program) {
        return log.toStdString();
    }
    effect_ = std::move(program);
    animatedEffect_ = source.find("huxTime") != std::string::npos;
    return std::nullopt;
}

void Renderer::ClearEffect() {
    effect_.reset();
    animatedEffect_ = false;
}

void Renderer::SetUniforms(QOpenGLShaderProgram& program, const Scene& scene, const Camera& camera,
                           float aspect, float seconds) {
    const QMatrix4x4 view = camera.View();
    program.setUniformValue("huxModelView", view);
    program.setUniformValue("huxProjection",
                            camera.Projection(FieldOfViewDegrees(scene.fieldOfView), aspect));
    program.setUniformValue("huxNormalMatrix", view.normalMatrix());
    program.setUniformValue("huxTime", seconds);
    const Material& material = scene.material;
    program.setUniformValue("huxDiffuse", Rgb(material.diffuse));
    program.setUniformValue("huxAmbience", Rgb(material.ambience));
    program.setUniformValue("huxSpecular", Rgb(material.specular));
    program.setUniformValue("huxEmissive", Rgb(material.emissive));
    program.setUniformValue("huxSpecularPower", static_cast<float>(material.specularPower));
    program.setUniformValue("huxUnlit", material.unlit ? 1.0F : 0.0F);
    program.setUniformValue("huxAmbientColor", Rgb(scene.light.ambientColor));
    program.setUniformValue("huxAmbient", static_cast<float>(scene.light.ambient) / 100.0F);
    program.setUniformValue("huxLightColor", Rgb(scene.light.color));
    program.setUniformValue("huxLightPower", static_cast<float>(scene.light.power) / 6250.0F);
    program.setUniformValue("huxLightPosition", camera.LightPosition());
    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
        BindLayer(program, static_cast<Layer>(layer), -1);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::BindLayer(QOpenGLShaderProgram& program, Layer layer, std::int32_t own) {
    const auto place = static_cast<std::size_t>(layer);
    GLuint texture = textures_[place];
    if (texture == 0 && own >= 0 && static_cast<std::size_t>(own) < modelImages_.size()) {
        texture = modelImages_[static_cast<std::size_t>(own)];
    }
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + place));
    glBindTexture(GL_TEXTURE_2D, texture);
    program.setUniformValue(kSamplers[place], static_cast<GLint>(place));
    program.setUniformValue(kPresent[place], texture != 0 ? 1.0F : 0.0F);
}

void Renderer::Draw(QOpenGLShaderProgram& program, const Scene& scene) {
    for (std::size_t index = 0; index < meshes_.size(); ++index) {
        const auto& mesh = meshes_[index];
        const Mesh& source = model_->meshes[index];
        BindLayer(program, Layer::kTexture, source.texture);
        BindLayer(program, Layer::kLightMap, source.lightMap);
        glActiveTexture(GL_TEXTURE0);
        // The dialog's light map lies over the base coordinates; the file's over its own.
        const bool ownLightMap = textures_[static_cast<std::size_t>(Layer::kLightMap)] == 0 &&
                                 !source.lightMapTexcoords.empty();
        const bool ownColors = !source.colors.empty() && source.lightMap < 0;
        const std::array<std::pair<QOpenGLBuffer*, int>, kAttributeCount> attributes{
            std::pair{&mesh->positions, 3}, std::pair{&mesh->normals, 3},
            std::pair{&mesh->texcoords, 2},
            std::pair{ownLightMap ? &mesh->lightMapTexcoords : &mesh->texcoords, 2},
            std::pair{ownColors ? &mesh->colors : nullptr, 3}};
        for (int place = 0; place < kAttributeCount; ++place) {
            if (attributes[place].first == nullptr) {
                // Without colours of its own a vertex takes the colour of its material.
                program.setAttributeValue(place, source.color[0], source.color[1], source.color[2]);
                continue;
            }
            attributes[place].first->bind();
            program.enableAttributeArray(place);
            program.setAttributeBuffer(place, GL_FLOAT, 0, attributes[place].second);
            attributes[place].first->release();
        }
        if (scene.material.wireframe) {
            mesh->edges.bind();
            glDrawElements(GL_LINES, mesh->vertices * 2, GL_UNSIGNED_INT, nullptr);
            mesh->edges.release();
        } else {
            glDrawArrays(GL_TRIANGLES, 0, mesh->vertices);
        }
        for (int place = 0; place < kAttributeCount; ++place) {
            program.disableAttributeArray(place);
        }
    }
}

void Renderer::Render(const Scene& scene, const Camera& camera, QSize pixels, float seconds) {
    glViewport(0, 0, pixels.width(), pixels.height());
    glClearColor(0.16F, 0.17F, 0.2F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    QOpenGLShaderProgram* program = effect_ ? effect_.get() : builtIn_.get();
    if (program == nullptr || meshes_.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    program->bind();
    const float aspect =
        static_cast<float>(pixels.width()) / static_cast<float>(std::max(pixels.height(), 1));
    SetUniforms(*program, scene, camera, aspect, seconds);
    Draw(*program, scene);
    program->release();
}

}  // namespace hux
