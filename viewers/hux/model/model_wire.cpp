#include "model_wire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "byte_reader.h"

namespace hux {

namespace {

constexpr std::uint32_t kMagic = 0x31585548;  // "HUX1"
constexpr std::uint8_t kModelTag = 0;
constexpr std::uint8_t kFailureTag = 1;

class Writer {
  public:
    template <typename T>
    void Put(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        out_.insert(out_.end(), bytes, bytes + sizeof(T));
    }

    template <typename T>
    void PutArray(const T* values, std::size_t count) {
        Put(static_cast<std::uint64_t>(count));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
        out_.insert(out_.end(), bytes, bytes + count * sizeof(T));
    }

    template <typename T>
    void PutArray(const std::vector<T>& values) {
        PutArray(values.data(), values.size());
    }

    void PutString(const std::string& text) { PutArray(text.data(), text.size()); }

    std::vector<std::uint8_t> Take() && { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> message) : message_(message) {}

    template <typename T>
    T Get() {
        const T value = message_.At<T>(at_);
        at_ += sizeof(T);
        return value;
    }

    template <typename T>
    std::vector<T> GetArray() {
        const auto count = Get<std::uint64_t>();
        if (count > message_.size() / sizeof(T)) {
            throw FormatError("loader message cut short");
        }
        const auto bytes = message_.Slice(at_, static_cast<std::size_t>(count) * sizeof(T));
        std::vector<T> values(static_cast<std::size_t>(count));
        if (!values.empty()) {
            std::memcpy(values.data(), bytes.data(), bytes.size());
        }
        at_ += bytes.size();
        return values;
    }

    std::string GetString() {
        const std::vector<char> text = GetArray<char>();
        return {text.begin(), text.end()};
    }

    bool AtEnd() const { return at_ == message_.size(); }

  private:
    ByteReader message_;
    std::size_t at_ = 0;
};

void PutModel(Writer& out, const Model& model) {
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
        out.PutArray(mesh.lightMapTexcoords);
        out.PutArray(mesh.colors);
        out.Put(static_cast<std::uint64_t>(mesh.frames.size()));
        for (const MeshFrame& frame : mesh.frames) {
            out.PutArray(frame.positions);
            out.PutArray(frame.normals);
        }
    }
}

// Counts come from the other process: each element read must still lie inside the message.
std::size_t GetCount(Reader& in) {
    const auto count = in.Get<std::uint64_t>();
    if (count > (std::uint64_t{1} << 32)) {
        throw FormatError("loader message cut short");
    }
    return static_cast<std::size_t>(count);
}

void Refuse(bool broken, const char* what) {
    if (broken) {
        throw FormatError(std::string("loader answer with ") + what);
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
           "an image of a size we do not show");
    image.rgba = in.GetArray<std::uint8_t>();
    Refuse(image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4,
           "an image whose pixels do not fill it");
    return image;
}

// The look of a mesh: its colour, images within the model's, one value per vertex.
void GetLook(Reader& in, Mesh& mesh, std::size_t images) {
    mesh.color = in.Get<std::array<float, 3>>();
    Refuse(!std::all_of(mesh.color.begin(), mesh.color.end(),
                        [](float c) { return c >= 0 && c <= 1; }),
           "a colour out of range");
    mesh.texture = in.Get<std::int32_t>();
    mesh.lightMap = in.Get<std::int32_t>();
    for (const std::int32_t image : {mesh.texture, mesh.lightMap}) {
        Refuse(image < -1 || (image >= 0 && static_cast<std::size_t>(image) >= images),
               "an image out of range");
    }
    const std::size_t vertices = mesh.positions.size() / 3;
    mesh.lightMapTexcoords = in.GetArray<float>();
    Refuse((mesh.lightMap >= 0) != !mesh.lightMapTexcoords.empty() ||
               (!mesh.lightMapTexcoords.empty() && mesh.lightMapTexcoords.size() != 2 * vertices) ||
               !Finite(mesh.lightMapTexcoords),
           "light map coordinates that do not fit the mesh");
    mesh.colors = in.GetArray<float>();
    Refuse((!mesh.colors.empty() && mesh.colors.size() != 3 * vertices) || !Finite(mesh.colors),
           "vertex colours that do not fit the mesh");
}

constexpr std::size_t kMostNotes = 256;

Model GetModel(Reader& in) {
    Model model;
    model.frameRate = in.Get<double>();
    model.name = in.GetString();
    for (std::size_t images = GetCount(in); images > 0; --images) {
        model.images.push_back(GetImage(in));
    }
    if (in.Get<std::uint8_t>() != 0) {
        Viewpoint view{in.Get<std::array<float, 3>>(), in.Get<float>()};
        Refuse(!Finite(view.eye) || !std::isfinite(view.yawDegrees), "a viewpoint at infinity");
        model.viewpoint = view;
    }
    const std::size_t notes = GetCount(in);
    Refuse(notes > kMostNotes, "too many notes");
    for (std::size_t note = 0; note < notes; ++note) {
        model.notes.push_back(in.GetString());
    }
    for (std::size_t meshes = GetCount(in); meshes > 0; --meshes) {
        Mesh& mesh = model.meshes.emplace_back();
        mesh.positions = in.GetArray<float>();
        mesh.normals = in.GetArray<float>();
        mesh.texcoords = in.GetArray<float>();
        mesh.indices = in.GetArray<std::uint32_t>();
        GetLook(in, mesh, model.images.size());
        for (std::size_t frames = GetCount(in); frames > 0; --frames) {
            MeshFrame& frame = mesh.frames.emplace_back();
            frame.positions = in.GetArray<float>();
            frame.normals = in.GetArray<float>();
        }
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

LoadResult DecodeResult(std::span<const std::uint8_t> message) {
    Reader in(message);
    if (in.Get<std::uint32_t>() != kMagic) {
        throw FormatError("not a loader message");
    }
    const auto tag = in.Get<std::uint8_t>();
    LoadResult result;
    if (tag == kModelTag) {
        result = GetModel(in);
    } else if (tag == kFailureTag) {
        result = LoadFailure{in.GetString()};
    } else {
        throw FormatError("not a loader message");
    }
    if (!in.AtEnd()) {
        throw FormatError("loader message too long");
    }
    return result;
}

}  // namespace hux
