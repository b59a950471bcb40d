// Which reader a file goes to, by its extension, and what its first bytes must say.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "assimp_import.h"
#include "channel/ascii_case.h"
#include "mesh_batches.h"
#include "model_check.h"
#include "model_loader.h"
#include "module_language.h"
#include "normal_side.h"
#include "quake_readers.h"
#include "texture_shelf.h"

namespace hux {

namespace {

using OwnReader = Model (*)(const ByteReader&, TextureShelf&);

// One way of reading a kind: the signatures that lead to it and our reader, or assimp for none;
// for assimp, where the header states the file's length, if it does, and how its keys count.
struct Reading {
    std::vector<std::string_view> signatures;
    OwnReader reader;
    std::size_t lengthAt = 0;
    KeyTime keys = KeyTime::kTicks;
    bool facesAway = false;  // assimp stands the model with its front along -z
    bool skinSides = false;  // the Quake-like header's skin count and sides, checked before assimp
};

// Half-Life's studio header: signature, version, a name of 64 bytes, then the file's length.
constexpr std::size_t kStudioLengthAt = 72;
// 3D GameStudio's Quake-like header: the skin count, then each skin's width and height.
constexpr std::size_t kSkinCountAt = 48;

struct Kind {
    std::string_view extension;
    // Russian, as the catalogue holds it.
    const char* name;
    std::vector<Reading> readings;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {".x", QT_TRANSLATE_NOOP("velmo", "файл DirectX"), {{{"xof "}, nullptr}}},
        {".3ds", QT_TRANSLATE_NOOP("velmo", "файл 3D Studio"), {{{"\x4d\x4d"}, nullptr}}},
        {".mdl",
         QT_TRANSLATE_NOOP("velmo", "модель Quake, Half-Life или 3D GameStudio"),
         {{{"IDPO"}, ReadQuakeMdl},
          {{"IDST", "IDSQ"}, nullptr, kStudioLengthAt, KeyTime::kFrames, true},
          {{"MDL2", "MDL3", "MDL4", "MDL5"}, nullptr, 0, KeyTime::kTicks, false, true},
          {{"MDL7"}, nullptr}}},
        {".md2", QT_TRANSLATE_NOOP("velmo", "модель Quake 2"), {{{"IDP2"}, ReadMd2}}},
        {".md3", QT_TRANSLATE_NOOP("velmo", "модель Quake 3"), {{{"IDP3"}, ReadMd3}}},
        {".bsp", QT_TRANSLATE_NOOP("velmo", "карта Quake 3"), {{{"IBSP"}, ReadQuake3Bsp}}},
    };
    return kinds;
}

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return velmo::LowerAsciiLetters(std::string_view(path).substr(dot));
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Half a turn about y, in every pose: the front comes round to the viewer.
void TurnHalfway(Model& model) {
    const auto turn = [](std::vector<float>& xyz) {
        for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
            xyz[i] = -xyz[i];
            xyz[i + 2] = -xyz[i + 2];
        }
    };
    for (Mesh& mesh : model.meshes) {
        turn(mesh.positions);
        turn(mesh.normals);
        for (MeshFrame& frame : mesh.frames) {
            turn(frame.positions);
            turn(frame.normals);
        }
    }
}

class OpenFile {
  public:
    // Without blocking: a FIFO under a model's name must not hold the loader until it times out.
    explicit OpenFile(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) {
            throw FormatError(velmo::SystemErrorText(errno));
        }
        struct stat status {};
        if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            throw FormatError(velmo::ModuleText("это не файл"));
        }
        if (status.st_size == 0) {
            throw FormatError(velmo::ModuleText("пустой файл"));
        }
        size_ = static_cast<std::size_t>(status.st_size);
    }
    ~OpenFile() { close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Up to count bytes from the start; fewer when the file is shorter.
    std::vector<std::uint8_t> Read(std::size_t count) const {
        std::vector<std::uint8_t> bytes(std::min(count, size_));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got =
                pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                throw FormatError(got < 0 ? velmo::SystemErrorText(errno)
                                          : velmo::ModuleText("файл уменьшился во время чтения"));
            }
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }

    std::size_t Size() const { return size_; }

  private:
    int fd_;
    std::size_t size_ = 0;
};

void CheckSkinSides(const ByteReader& header) {
    const std::size_t skins = header.Count(kSkinCountAt);
    const std::size_t width = header.Count(kSkinCountAt + 4);
    const std::size_t height = header.Count(kSkinCountAt + 8);
    const auto largest = static_cast<std::size_t>(kLargestImageSide);
    if (skins != 0 && (width == 0 || height == 0 || width > largest || height > largest)) {
        throw FormatError(velmo::Filled(velmo::ModuleText("скин размером %1 x %2"),
                                        {std::to_string(width), std::to_string(height)}));
    }
}

Model ReadModel(const std::string& path, TextureShelf& textures) {
    const std::string extension = LowerExtension(path);
    const auto& kinds = Kinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const Kind& k) { return k.extension == extension; });
    if (kind == kinds.end()) {
        throw FormatError(velmo::ModuleText("это модель незнакомого вида"));
    }
    const OpenFile file(path);
    const std::vector<std::uint8_t> headBytes = file.Read(4);
    const ByteReader head(headBytes);
    for (const Reading& reading : kind->readings) {
        if (std::none_of(reading.signatures.begin(), reading.signatures.end(),
                         [&](std::string_view s) { return head.StartsWith(s); })) {
            continue;
        }
        if (!reading.reader) {
            // Assimp reads past the end of a cut Half-Life file: refuse it here.
            if (reading.lengthAt != 0 &&
                ByteReader(file.Read(reading.lengthAt + 4)).Count(reading.lengthAt) > file.Size()) {
                throw FormatError(velmo::ModuleText("файл обрезан"));
            }
            // Assimp hands a skin without height on as a compressed image of its width in bytes,
            // which it never held.
            if (reading.skinSides) {
                CheckSkinSides(ByteReader(file.Read(kSkinCountAt + 12)));
            }
            Model model = ImportWithAssimp(path, textures, reading.keys);
            if (reading.facesAway) {
                TurnHalfway(model);
            }
            return model;
        }
        const std::vector<std::uint8_t> bytes = file.Read(file.Size());
        return reading.reader(ByteReader(bytes), textures);
    }
    throw FormatError(velmo::Filled(velmo::ModuleText("это не %1"), velmo::ModuleText(kind->name)));
}

}  // namespace

LoadResult LoadModelFile(const std::string& path) {
    try {
        const TextureSource source(path);
        TextureShelf textures(source);
        Model model = ReadModel(path, textures);
        model.images = textures.TakeImages();
        model.notes = textures.TakeNotes();
        MergeSharedLooks(model);
        CheckModel(model);
        AgreeNormalsWithFaces(model);
        model.name = FileName(path);
        return model;
    } catch (const FormatError& error) {
        return LoadFailure{error.what()};
    }
}

LoadResult LoadImageFile(const std::string& path) {
    auto image = ReadImage(path);
    if (auto* failure = std::get_if<ImageFailure>(&image)) {
        return LoadFailure{failure->reason};
    }
    Model holder;
    holder.images.push_back(std::move(std::get<Image>(image)));
    return holder;
}

}  // namespace hux
