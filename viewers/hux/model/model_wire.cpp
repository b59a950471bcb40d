#include "model_wire.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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
// before anything is allocated for it, so the arrays together never exceed the budget.
class Reader {
  public:
    Reader(AnswerSource& source, std::uint64_t budget) : source_(source) {
        std::uint64_t announced = 0;
        source_.Read({reinterpret_cast<std::uint8_t*>(&announced), sizeof announced});
        if (announced > budget) {
            throw AnswerTooLarge("answer of " + std::to_string(announced) + " bytes");
        }
        left_ = announced;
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
            throw FormatError("loader message cut short");
        }
        return static_cast<std::size_t>(count);
    }

    template <typename T>
    std::vector<T> GetArray() {
        std::vector<T> values(GetCount(sizeof(T)));
        Fill(reinterpret_cast<std::uint8_t*>(values.data()), values.size() * sizeof(T));
        return values;
    }

    std::string GetString() {
        std::string text(GetCount(1), '\0');
        Fill(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
        return text;
    }

    bool AtEnd() const { return left_ == 0; }

  private:
    void Fill(std::uint8_t* into, std::size_t count) {
        if (count > left_) {
            throw FormatError("loader message cut short");
        }
        if (count > 0) {
            source_.Read({into, count});
        }
        left_ -= count;
    }

    AnswerSource& source_;
    std::uint64_t left_ = 0;
};

class HeldMessage : public AnswerSource {
  public:
    explicit HeldMessage(std::span<const std::uint8_t> message) : message_(message) {}

    void Read(std::span<std::uint8_t> into) override {
        if (into.size() > message_.size()) {
            throw FormatError("loader message cut short");
        }
        std::memcpy(into.data(), message_.data(), into.size());
        message_ = message_.subspan(into.size());
    }

    bool Empty() const { return message_.empty(); }

  private:
    std::span<const std::uint8_t> message_;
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

// The fewest bytes a mesh and a frame take on the wire: the counts of their arrays.
constexpr std::size_t kLeastMesh = 5 * sizeof(std::uint64_t);
constexpr std::size_t kLeastFrame = 2 * sizeof(std::uint64_t);

Model GetModel(Reader& in) {
    Model model;
    model.frameRate = in.Get<double>();
    model.name = in.GetString();
    model.meshes.resize(in.GetCount(kLeastMesh));
    for (Mesh& mesh : model.meshes) {
        mesh.positions = in.GetArray<float>();
        mesh.normals = in.GetArray<float>();
        mesh.texcoords = in.GetArray<float>();
        mesh.indices = in.GetArray<std::uint32_t>();
        mesh.frames.resize(in.GetCount(kLeastFrame));
        for (MeshFrame& frame : mesh.frames) {
            frame.positions = in.GetArray<float>();
            frame.normals = in.GetArray<float>();
        }
    }
    // The loader may have been taken over: what it says must hold before anything draws it.
    CheckModel(model);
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
    Reader in(source, budget);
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

LoadResult DecodeResult(std::span<const std::uint8_t> message, std::uint64_t budget) {
    HeldMessage held(message);
    // An answer announcing more than is held is cut short: nothing need be made for it.
    LoadResult result = DecodeResult(held, std::min<std::uint64_t>(budget, message.size()));
    if (!held.Empty()) {
        throw FormatError("loader message too long");
    }
    return result;
}

}  // namespace hux
