#include "model_wire.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "module_language.h"

namespace hux {

namespace {

constexpr std::uint32_t kMagic = 0x31585548;  // "HUX1"
constexpr std::uint8_t kModelTag = 0;
constexpr std::uint8_t kFailureTag = 1;

class Writer {
  public:
    template <typename T>
    void Put(const T& value) {
        Append(&value, sizeof(T));
    }

    template <typename T>
    void PutArray(const T* values, std::size_t count) {
        Put(static_cast<std::uint64_t>(count));
        Append(values, count * sizeof(T));
    }

    template <typename T>
    void PutArray(const std::vector<T>& values) {
        PutArray(values.data(), values.size());
    }

    void PutString(const std::string& text) { PutArray(text.data(), text.size()); }

    // Room for an answer of about bytes, made once instead of doubled on the way.
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }

    // The length of what follows goes in front, so that a reader can refuse it unread.
    std::vector<std::uint8_t> Take() && {
        const auto length = static_cast<std::uint64_t>(out_.size());
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&length);
        out_.insert(out_.begin(), bytes, bytes + sizeof length);
        return std::move(out_);
    }

  private:
    // Grown and copied into rather than inserted into: GCC 12 warns falsely about a range
    // insert into a byte vector once it is inlined.
    void Append(const void* bytes, std::size_t size) {
        if (size == 0) {
            return;
        }
        const std::size_t at = out_.size();
        out_.resize(at + size);
        std::memcpy(out_.data() + at, bytes, size);
    }

    std::vector<std::uint8_t> out_;
};

// Reads the announced answer and no byte past it; every count is checked against what is left
// before anything is allocated for it. What the answer becomes in memory is charged to the
// budget as well: the arrays, the records that hold them and what the renderer makes of them.
class Reader {
  public:
    Reader(AnswerSource& source, std::uint64_t length, std::uint64_t budget)
        : source_(source), memoryLeft_(budget) {
        std::uint64_t announced = 0;
        source_.Read({reinterpret_cast<std::uint8_t*>(&announced), sizeof announced});
        if (announced > std::min(length, budget)) {
            throw AnswerTooLarge("answer of " + std::to_string(announced) + " bytes");
        }
        left_ = announced;
    }

    // Counts count records of size bytes against the budget before they are made.
    void Charge(std::uint64_t count, std::uint64_t size) {
        if (size != 0 && count > memoryLeft_ / size) {
            throw AnswerTooLarge("answer over the budget in memory");
        }
        memoryLeft_ -= count * size;
    }

    template <typename T>
    T Get() {
        T value;
        Fill(reinterpret_cast<std::uint8_t*>(&value), sizeof(T));
        return value;
    }

    // A count of elements that each take at least least bytes of what is left.
    std::size_t GetCount(std::size_t least) {
        const auto count = Get<std::uint64_t>();
        if (count > left_ / least) {
            throw FormatError(velmo::ModuleText("ответ загрузчика оборвался"));
        }
        return static_cast<std::size_t>(count);
    }

    template <typename T>
    std::vector<T> GetArray() {
        const std::size_t count = GetCount(sizeof(T));
        Charge(count, sizeof(T));
        std::vector<T> values(count);
        Fill(reinterpret_cast<std::uint8_t*>(values.data()), values.size() * sizeof(T));
        return values;
    }

    std::string GetString() {
        const std::size_t count = GetCount(1);
        Charge(count, 1);
        std::string text(count, '\0');
        Fill(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
        return text;
    }

    bool AtEnd() const { return left_ == 0; }

  private:
    void Fill(std::uint8_t* into, std::size_t count) {
        if (count > left_) {
            throw FormatError(velmo::ModuleText("ответ загрузчика оборвался"));
        }
        if (count > 0) {
            source_.Read({into, count});
        }
        left_ -= count;
    }

    AnswerSource& source_;
    std::uint64_t left_ = 0;
    std::uint64_t memoryLeft_;
};

class HeldMessage : public AnswerSource {
  public:
    explicit HeldMessage(std::span<const std::uint8_t> message) : message_(message) {}

    void Read(std::span<std::uint8_t> into) override {
        if (into.size() > message_.size()) {
            throw FormatError(velmo::ModuleText("ответ загрузчика оборвался"));
        }
        std::memcpy(into.data(), message_.data(), into.size());
        message_ = message_.subspan(into.size());
    }

    bool Empty() const { return message_.empty(); }

  private:
    std::span<const std::uint8_t> message_;
};

// At least the bytes of the model's arrays: the answer holds them and a little more.
std::size_t ArrayBytes(const Model& model) {
    std::size_t bytes = model.name.size();
    for (const Image& image : model.images) {
        bytes += image.rgba.size();
    }
    for (const Mesh& mesh : model.meshes) {
        bytes += (mesh.positions.size() + mesh.normals.size() + mesh.texcoords.size() +
                  mesh.indices.size() + mesh.lightMapTexcoords.size() + mesh.colors.size()) *
                 4;
        for (const MeshFrame& frame : mesh.frames) {
            bytes += (frame.positions.size() + frame.normals.size() + 4) * 4;
        }
    }
    return bytes;
}

void PutModel(Writer& out, const Model& model) {
    // The counts and fixed fields of every record come on top of the arrays.
    constexpr std::size_t kRecordBytes = 128;
    out.Reserve(ArrayBytes(model) + kRecordBytes * (model.meshes.size() + model.images.size() +
                                                    model.notes.size() + 1));
    out.Put(model.frameRate);
    out.PutString(model.name);
    out.Put(static_cast<std::uint64_t>(model.images.size()));
    for (const Image& image : model.images) {
        out.Put(static_cast<std::int32_t>(image.width));
        out.Put(static_cast<std::int32_t>(image.height));
        out.PutArray(image.rgba);
    }
    out.Put(static_cast<std::uint8_t>(model.viewpoint.has_value()));
    if (model.viewpoint) {
        out.Put(model.viewpoint->eye);
        out.Put(model.viewpoint->yawDegrees);
    }
    out.Put(static_cast<std::uint64_t>(model.notes.size()));
    for (const std::string& note : model.notes) {
        out.PutString(note);
    }
    out.Put(static_cast<std::uint64_t>(model.meshes.size()));
    for (const Mesh& mesh : model.meshes) {
        out.PutArray(mesh.positions);
        out.PutArray(mesh.normals);
        out.PutArray(mesh.texcoords);
        out.PutArray(mesh.indices);
        out.Put(mesh.color);
        out.Put(mesh.texture);
        out.Put(mesh.lightMap);
        out.Put(mesh.stage.source);
        out.Put(mesh.stage.destination);
        out.Put(mesh.stage.alphaTest);
        out.Put(static_cast<std::uint8_t>(mesh.stage.twoSided));
        out.PutArray(mesh.lightMapTexcoords);
        out.PutArray(mesh.colors);
        out.Put(static_cast<std::uint64_t>(mesh.frames.size()));
        for (const MeshFrame& frame : mesh.frames) {
            out.PutArray(frame.positions);
            out.PutArray(frame.normals);
        }
    }
}

// The fewest bytes a mesh, a frame, an image and a note take on the wire: the counts of their
// arrays, and a mesh's colour, image indices and stage, an image's size.
constexpr std::size_t kLeastMesh = 7 * sizeof(std::uint64_t) + 3 * sizeof(float) + 8 + 4;
constexpr std::size_t kLeastFrame = 2 * sizeof(std::uint64_t);
constexpr std::size_t kLeastImage = 8 + sizeof(std::uint64_t);
constexpr std::size_t kLeastNote = sizeof(std::uint64_t);
// What the renderer makes of one triangle corner: a position, a normal, three pairs of texture
// coordinates and a colour, and two line ends of the wireframe.
constexpr std::size_t kDrawnBytesPerCorner = (3 + 3 + 2 + 2 + 3) * sizeof(float) + 2 * 4;

void Refuse(bool broken, const char* what) {
    if (broken) {
        throw FormatError(
            velmo::Filled(velmo::ModuleText("в ответе загрузчика %1"), velmo::ModuleText(what)));
    }
}

bool Finite(std::span<const float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

Image GetImage(Reader& in) {
    Image image;
    image.width = in.Get<std::int32_t>();
    image.height = in.Get<std::int32_t>();
    Refuse(image.width <= 0 || image.height <= 0 || image.width > kLargestImageSide ||
               image.height > kLargestImageSide,
           QT_TRANSLATE_NOOP("velmo", "изображение размера, которого мы не показываем"));
    image.rgba = in.GetArray<std::uint8_t>();
    Refuse(image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4,
           QT_TRANSLATE_NOOP("velmo", "изображение, точки которого его не заполняют"));
    return image;
}

// The look of a mesh: its colour, images within the model's, one value per vertex.
void GetLook(Reader& in, Mesh& mesh, std::size_t images) {
    mesh.color = in.Get<std::array<float, 3>>();
    Refuse(!std::all_of(mesh.color.begin(), mesh.color.end(),
                        [](float c) { return c >= 0 && c <= 1; }),
           QT_TRANSLATE_NOOP("velmo", "цвет вне диапазона"));
    mesh.texture = in.Get<std::int32_t>();
    mesh.lightMap = in.Get<std::int32_t>();
    for (const std::int32_t image : {mesh.texture, mesh.lightMap}) {
        Refuse(image < -1 || (image >= 0 && static_cast<std::size_t>(image) >= images),
               QT_TRANSLATE_NOOP("velmo", "изображение вне диапазона"));
    }
    const auto source = in.Get<std::uint8_t>();
    const auto destination = in.Get<std::uint8_t>();
    const auto alphaTest = in.Get<std::uint8_t>();
    const auto twoSided = in.Get<std::uint8_t>();
    Refuse(source >= kBlendFactorCount || destination >= kBlendFactorCount ||
               alphaTest >= kAlphaTestCount || twoSided > 1,
           QT_TRANSLATE_NOOP("velmo", "слой, которого мы не рисуем"));
    mesh.stage = {static_cast<BlendFactor>(source), static_cast<BlendFactor>(destination),
                  static_cast<AlphaTest>(alphaTest), twoSided == 1};
    const std::size_t vertices = mesh.positions.size() / 3;
    mesh.lightMapTexcoords = in.GetArray<float>();
    Refuse((mesh.lightMap >= 0) != !mesh.lightMapTexcoords.empty() ||
               (!mesh.lightMapTexcoords.empty() && mesh.lightMapTexcoords.size() != 2 * vertices) ||
               !Finite(mesh.lightMapTexcoords),
           QT_TRANSLATE_NOOP("velmo", "координаты карты освещения, не подходящие к сетке"));
    mesh.colors = in.GetArray<float>();
    Refuse((!mesh.colors.empty() && mesh.colors.size() != 3 * vertices) || !Finite(mesh.colors),
           QT_TRANSLATE_NOOP("velmo", "цвета вершин, не подходящие к сетке"));
}

constexpr std::size_t kMostNotes = 256;

Model GetModel(Reader& in) {
    Model model;
    model.frameRate = in.Get<double>();
    model.name = in.GetString();
    const std::size_t images = in.GetCount(kLeastImage);
    in.Charge(images, sizeof(Image));
    model.images.resize(images);
    for (Image& image : model.images) {
        image = GetImage(in);
    }
    if (in.Get<std::uint8_t>() != 0) {
        Viewpoint view{in.Get<std::array<float, 3>>(), in.Get<float>()};
        Refuse(!Finite(view.eye) || !std::isfinite(view.yawDegrees),
               QT_TRANSLATE_NOOP("velmo", "точка обзора в бесконечности"));
        model.viewpoint = view;
    }
    const std::size_t notes = in.GetCount(kLeastNote);
    Refuse(notes > kMostNotes, QT_TRANSLATE_NOOP("velmo", "слишком много заметок"));
    in.Charge(notes, sizeof(std::string));
    for (std::size_t note = 0; note < notes; ++note) {
        model.notes.push_back(in.GetString());
    }
    const std::size_t meshes = in.GetCount(kLeastMesh);
    Refuse(meshes > kMostMeshes, QT_TRANSLATE_NOOP("velmo", "слишком много сеток"));
    in.Charge(meshes, sizeof(Mesh));
    model.meshes.resize(meshes);
    for (Mesh& mesh : model.meshes) {
        mesh.positions = in.GetArray<float>();
        mesh.normals = in.GetArray<float>();
        mesh.texcoords = in.GetArray<float>();
        mesh.indices = in.GetArray<std::uint32_t>();
        Refuse(mesh.indices.empty(), QT_TRANSLATE_NOOP("velmo", "сетка без треугольников"));
        in.Charge(mesh.indices.size(), kDrawnBytesPerCorner);
        GetLook(in, mesh, model.images.size());
        const std::size_t frames = in.GetCount(kLeastFrame);
        Refuse(frames > kMostFrames, QT_TRANSLATE_NOOP("velmo", "слишком много кадров"));
        in.Charge(frames, sizeof(MeshFrame));
        mesh.frames.resize(frames);
        for (MeshFrame& frame : mesh.frames) {
            frame.positions = in.GetArray<float>();
            frame.normals = in.GetArray<float>();
        }
    }
    // The loader may have been taken over: what it says must hold before anything draws it. An
    // image a layer named comes back alone, as the only image of a model without meshes.
    if (!model.meshes.empty() || model.images.size() != 1) {
        CheckModel(model);
    }
    return model;
}

}  // namespace

std::vector<std::uint8_t> EncodeResult(const LoadResult& result) {
    Writer out;
    out.Put(kMagic);
    if (const auto* model = std::get_if<Model>(&result)) {
        out.Put(kModelTag);
        PutModel(out, *model);
    } else {
        out.Put(kFailureTag);
        out.PutString(std::get<LoadFailure>(result).reason);
    }
    return std::move(out).Take();
}

LoadResult DecodeResult(AnswerSource& source, std::uint64_t budget) {
    return DecodeResult(source, budget, budget);
}

LoadResult DecodeResult(AnswerSource& source, std::uint64_t length, std::uint64_t budget) {
    Reader in(source, length, budget);
    if (in.Get<std::uint32_t>() != kMagic) {
        throw FormatError(velmo::ModuleText("это не ответ загрузчика"));
    }
    const auto tag = in.Get<std::uint8_t>();
    LoadResult result;
    if (tag == kModelTag) {
        result = GetModel(in);
    } else if (tag == kFailureTag) {
        result = LoadFailure{in.GetString()};
    } else {
        throw FormatError(velmo::ModuleText("это не ответ загрузчика"));
    }
    if (!in.AtEnd()) {
        throw FormatError(velmo::ModuleText("ответ загрузчика слишком длинный"));
    }
    return result;
}

LoadResult DecodeResult(std::span<const std::uint8_t> message, std::uint64_t budget) {
    HeldMessage held(message);
    // An answer announcing more than is held is cut short: nothing need be made for it.
    LoadResult result = DecodeResult(held, message.size(), budget);
    if (!held.Empty()) {
        throw FormatError(velmo::ModuleText("ответ загрузчика слишком длинный"));
    }
    return result;
}

}  // namespace hux
