#include "model_wire.h"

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

    std::vector<std::uint8_t> Take() && { return std::move(out_); }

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
    out.Put(static_cast<std::uint64_t>(model.meshes.size()));
    for (const Mesh& mesh : model.meshes) {
        out.PutArray(mesh.positions);
        out.PutArray(mesh.normals);
        out.PutArray(mesh.texcoords);
        out.PutArray(mesh.indices);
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

Model GetModel(Reader& in) {
    Model model;
    model.frameRate = in.Get<double>();
    model.name = in.GetString();
    for (std::size_t meshes = GetCount(in); meshes > 0; --meshes) {
        Mesh& mesh = model.meshes.emplace_back();
        mesh.positions = in.GetArray<float>();
        mesh.normals = in.GetArray<float>();
        mesh.texcoords = in.GetArray<float>();
        mesh.indices = in.GetArray<std::uint32_t>();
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
