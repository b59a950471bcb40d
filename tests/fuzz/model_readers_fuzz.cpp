// Fuzzes the readers of the id model formats and of what they look up: the first byte picks the
// reader, the rest is the file. Any model a reader returns must keep the promises the viewer
// relies on; the smaller readers must only never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_slot.h"
#include "image.h"
#include "map_entities.h"
#include "md3_skin.h"
#include "mesh_batches.h"
#include "model_check.h"
#include "pk3_archive.h"
#include "quake_readers.h"
#include "texture_shelf.h"
#include "texture_source.h"

namespace {

// A pk3 archive: every entry read within a small cap.
void ReadArchive(std::vector<std::uint8_t> bytes) {
    const auto archive = hux::Pk3Archive::FromBytes(std::move(bytes));
    if (!archive) {
        return;
    }
    for (const std::string& name : archive->Names()) {
        archive->Read(name, 4096);
    }
}

void ReadModel(std::size_t which, std::span<const std::uint8_t> file) {
    using Reader = hux::Model (*)(const hux::ByteReader&, hux::TextureShelf&);
    constexpr Reader kReaders[] = {hux::ReadMd2, hux::ReadMd3, hux::ReadQuakeMdl,
                                   hux::ReadQuake3Bsp};
    // Readers on bytes alone: textures and palettes are looked up and never found.
    const hux::TextureSource nowhere;
    hux::TextureShelf textures(nowhere);
    hux::Model model;
    try {
        model = kReaders[which](hux::ByteReader(file), textures);
    } catch (const hux::FormatError&) {
        return;
    }
    try {
        // As the loader does before its check: meshes without triangles go, looks merge.
        hux::MergeSharedLooks(model);
        hux::CheckModel(model);
    } catch (const hux::FormatError& error) {
        // Files may hold no triangle or coordinates at infinity; anything else is a reader's fault.
        const std::string_view reason = error.what();
        velmo::fuzz::Check(
            reason == "в модели нет треугольников" || reason == "испорченные координаты",
            "a reader returned an inconsistent model");
    }
    const auto images = static_cast<std::int32_t>(textures.TakeImages().size());
    for (const hux::Mesh& mesh : model.meshes) {
        velmo::fuzz::Check(mesh.texture >= -1 && mesh.texture < images && mesh.lightMap >= -1 &&
                               mesh.lightMap < images,
                           "a mesh wears an image the shelf does not hold");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    switch (data[0] % 8) {
        case 4: {
            const auto image = hux::DecodePcx({file.begin(), file.end()});
            if (const auto* decoded = std::get_if<hux::Image>(&image)) {
                velmo::fuzz::Check(
                    decoded->rgba.size() ==
                        static_cast<std::size_t>(decoded->width) * decoded->height * 4,
                    "a PCX image whose pixels do not fill it");
            }
            return 0;
        }
        case 5:
            hux::ParseSkin(text);
            return 0;
        case 6:
            ReadArchive({file.begin(), file.end()});
            return 0;
        case 7:
            hux::FirstPlayerStart(hux::ParseEntities(text));
            return 0;
        default:
            ReadModel(data[0] % 8, file);
            return 0;
    }
}
