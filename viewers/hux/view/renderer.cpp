#include "renderer.h"

#include <sys/mman.h>

#include <QVector3D>
#include <limits>
#include <new>

#include "geometry.h"
#include "module_language.h"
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

// Whether this process could map bytes more: an upload the address space cannot hold is refused
// before OpenGL runs out inside its driver, where it could not be caught.
bool RoomFor(std::size_t bytes) {
    if (bytes == 0) {
        return true;
    }
    void* room =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return true;
}

std::string MiB(std::size_t bytes) {
    return velmo::Filled(velmo::ModuleText("%1 МиБ"),
                         std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20));
}

// How an image is sampled: the dialog's layers as they stand, a file's textures mipmapped and
// filtered as a game filters them, its light maps filtered between texels.
enum class Sampling { kLayer, kMipmapped, kLightMap };

// Uploads image into texture (made when 0): rows go up from the bottom in OpenGL, so the
// image's top row is v = 1, sent row by row rather than copied turned. False when there is no
// room for it.
bool LoadTexture(QOpenGLFunctions& gl, GLuint& texture, const Image& image, GLint wrap,
                 Sampling sampling = Sampling::kLayer) {
    // The driver keeps a copy and may stage another while it takes the pixels.
    if (!RoomFor(image.rgba.size() * 2)) {
        return false;
    }
    if (texture == 0) {
        gl.glGenTextures(1, &texture);
    }
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, nullptr);
    const bool made = gl.glGetError() == GL_NO_ERROR;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; made && y < image.height; ++y) {
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height - 1 - y, image.width, 1, GL_RGBA,
                           GL_UNSIGNED_BYTE, &image.rgba[static_cast<std::size_t>(y) * row]);
    }
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (sampling == Sampling::kMipmapped) {
        gl.glGenerateMipmap(GL_TEXTURE_2D);
    }
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                       sampling == Sampling::kMipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                       sampling == Sampling::kLayer ? GL_NEAREST : GL_LINEAR);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return made;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Textures and buffers belong to the context, which is current when the owner goes.
    if (QOpenGLContext::currentContext() != nullptr) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        glDeleteTextures(static_cast<GLsizei>(modelImages_.size()), modelImages_.data());
        DeleteBuffers();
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

std::optional<std::string> Renderer::SetModel(std::shared_ptr<const Model> model,
                                              std::optional<int> smoothing) {
    model_ = std::move(model);
    DeleteBuffers();
    frame_ = 0;
    smoothing_ = smoothing;
    uploadFailure_.clear();
    if (UploadModelImages() && Upload()) {
        return std::nullopt;
    }
    DeleteBuffers();
    glDeleteTextures(static_cast<GLsizei>(modelImages_.size()), modelImages_.data());
    modelImages_.clear();
    model_.reset();
    return uploadFailure_;
}

bool Renderer::UploadModelImages() {
    glDeleteTextures(static_cast<GLsizei>(modelImages_.size()), modelImages_.data());
    modelImages_.assign(model_ ? model_->images.size() : 0, 0);
    std::vector<bool> lightMaps(modelImages_.size(), false);
    for (std::size_t index = 0; model_ && index < model_->meshes.size(); ++index) {
        if (const std::int32_t lightMap = model_->meshes[index].lightMap; lightMap >= 0) {
            lightMaps[static_cast<std::size_t>(lightMap)] = true;
        }
    }
    for (std::size_t index = 0; index < modelImages_.size(); ++index) {
        // The file's textures tile, as the games that made them do; a light map covers its
        // faces once.
        const Image& image = model_->images[index];
        const bool loaded = lightMaps[index] ? LoadTexture(*this, modelImages_[index], image,
                                                           GL_CLAMP_TO_EDGE, Sampling::kLightMap)
                                             : LoadTexture(*this, modelImages_[index], image,
                                                           GL_REPEAT, Sampling::kMipmapped);
        if (!loaded) {
            uploadFailure_ = velmo::Filled(velmo::ModuleText("нет памяти для текстуры в %1"),
                                           MiB(image.rgba.size()));
            return false;
        }
    }
    return true;
}

void Renderer::SetPose(std::size_t frame, std::optional<int> smoothing) {
    if (frame == frame_ && smoothing == smoothing_) {
        return;
    }
    frame_ = frame;
    smoothing_ = smoothing;
    if (model_ && !Upload()) {
        // The pose before stays drawn.
        qWarning("Hux: %s", uploadFailure_.c_str());
    }
}

void Renderer::DeleteBuffers() {
    if (!bufferNames_.empty()) {
        glDeleteBuffers(static_cast<GLsizei>(bufferNames_.size()), bufferNames_.data());
    }
    bufferNames_.clear();
    meshes_.clear();
}

bool Renderer::FillBuffer(GLuint name, GLenum target, const void* data, std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(std::numeric_limits<GLsizeiptr>::max()) ||
        !RoomFor(bytes * 2)) {
        uploadFailure_ = velmo::Filled(velmo::ModuleText("нет памяти для %1 вершин"), MiB(bytes));
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    if (glGetError() != GL_NO_ERROR) {
        uploadFailure_ =
            velmo::Filled(velmo::ModuleText("в OpenGL нет места для %1 вершин"), MiB(bytes));
        return false;
    }
    return true;
}

bool Renderer::Upload() {
    if (!model_) {
        DeleteBuffers();
        return true;
    }
    // Another pose of the same model refills the positions and normals it has; the texture
    // coordinates and edges are the same in every pose.
    const bool samePoses = meshes_.size() == model_->meshes.size();
    if (!samePoses) {
        DeleteBuffers();
        bufferNames_.resize(model_->meshes.size() * kBuffers);
        glGenBuffers(static_cast<GLsizei>(bufferNames_.size()), bufferNames_.data());
        meshes_.resize(model_->meshes.size());
        for (std::size_t index = 0; index < meshes_.size(); ++index) {
            std::copy_n(&bufferNames_[index * kBuffers], kBuffers, meshes_[index].names.begin());
        }
    }
    const auto fill = [this](GLuint name, const auto& data, GLenum target = GL_ARRAY_BUFFER) {
        return FillBuffer(name, target, data.data(), data.size() * sizeof(data[0]));
    };
    try {
        for (std::size_t index = 0; index < model_->meshes.size(); ++index) {
            const DrawnMesh drawn = BuildDrawnMesh(model_->meshes[index], frame_, smoothing_);
            DrawnBuffers& buffers = meshes_[index];
            if (!fill(buffers.names[kPositions], drawn.positions) ||
                !fill(buffers.names[kNormals], drawn.normals)) {
                return false;
            }
            if (samePoses) {
                continue;
            }
            buffers.vertices = static_cast<int>(drawn.positions.size() / 3);
            std::vector<std::uint32_t> edges;
            edges.reserve(static_cast<std::size_t>(buffers.vertices) * 2);
            for (std::uint32_t first = 0; first + 2 < static_cast<std::uint32_t>(buffers.vertices);
                 first += 3) {
                edges.insert(edges.end(),
                             {first, first + 1, first + 1, first + 2, first + 2, first});
            }
            if (!fill(buffers.names[kTexcoords], drawn.texcoords) ||
                !fill(buffers.names[kLightMapTexcoords], drawn.lightMapTexcoords) ||
                !fill(buffers.names[kColors], drawn.colors) ||
                !fill(buffers.names[kEdges], edges, GL_ELEMENT_ARRAY_BUFFER)) {
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        uploadFailure_ = velmo::ModuleText("нет памяти для вершин модели");
        return false;
    }
    return true;
}

bool Renderer::SetLayer(Layer layer, const Image& image) {
    // The detail map tiles, the others clamp.
    return LoadTexture(*this, textures_[static_cast<std::size_t>(layer)], image,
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
    // What shows through a blended surface is drawn before it.
    for (const bool blended : {false, true}) {
        for (std::size_t index = 0; index < meshes_.size(); ++index) {
            if (model_->meshes[index].stage.Blended() == blended) {
                DrawMesh(program, scene, index);
            }
        }
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void Renderer::SetStage(QOpenGLShaderProgram& program, const Stage& stage) {
    static constexpr std::array<GLenum, kBlendFactorCount> kFactors{GL_ONE,
                                                                    GL_ZERO,
                                                                    GL_SRC_COLOR,
                                                                    GL_ONE_MINUS_SRC_COLOR,
                                                                    GL_DST_COLOR,
                                                                    GL_ONE_MINUS_DST_COLOR,
                                                                    GL_SRC_ALPHA,
                                                                    GL_ONE_MINUS_SRC_ALPHA,
                                                                    GL_DST_ALPHA,
                                                                    GL_ONE_MINUS_DST_ALPHA,
                                                                    GL_SRC_ALPHA_SATURATE};
    if (stage.Blended()) {
        glEnable(GL_BLEND);
        // The picture's own alpha stays whole: a window shows through nowhere.
        glBlendFuncSeparate(kFactors[static_cast<std::size_t>(stage.source)],
                            kFactors[static_cast<std::size_t>(stage.destination)], GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (stage.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    program.setUniformValue("huxAlphaTest", static_cast<float>(stage.alphaTest));
    program.setUniformValue("huxAlphaUsed", stage.Blended() ? 1.0F : 0.0F);
}

void Renderer::DrawMesh(QOpenGLShaderProgram& program, const Scene& scene, std::size_t index) {
    const DrawnBuffers& mesh = meshes_[index];
    const Mesh& source = model_->meshes[index];
    BindLayer(program, Layer::kTexture, source.texture);
    BindLayer(program, Layer::kLightMap, source.lightMap);
    glActiveTexture(GL_TEXTURE0);
    SetStage(program, source.stage);
    // The dialog's light map lies over the base coordinates; the file's over its own.
    const bool ownLightMap = textures_[static_cast<std::size_t>(Layer::kLightMap)] == 0 &&
                             !source.lightMapTexcoords.empty();
    program.setUniformValue("huxBakedLight", ownLightMap ? 1.0F : 0.0F);
    const bool ownColors = !source.colors.empty() && source.lightMap < 0;
    const std::array<std::pair<GLuint, int>, kAttributeCount> attributes{
        std::pair{mesh.names[kPositions], 3}, std::pair{mesh.names[kNormals], 3},
        std::pair{mesh.names[kTexcoords], 2},
        std::pair{mesh.names[ownLightMap ? kLightMapTexcoords : kTexcoords], 2},
        std::pair{ownColors ? mesh.names[kColors] : 0, 3}};
    for (int place = 0; place < kAttributeCount; ++place) {
        if (attributes[place].first == 0) {
            // Without colours of its own a vertex takes the colour of its material.
            program.setAttributeValue(place, source.color[0], source.color[1], source.color[2]);
            continue;
        }
        glBindBuffer(GL_ARRAY_BUFFER, attributes[place].first);
        program.enableAttributeArray(place);
        program.setAttributeBuffer(place, GL_FLOAT, 0, attributes[place].second);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (scene.material.wireframe) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.names[kEdges]);
        glDrawElements(GL_LINES, mesh.vertices * 2, GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertices);
    }
    for (int place = 0; place < kAttributeCount; ++place) {
        program.disableAttributeArray(place);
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
