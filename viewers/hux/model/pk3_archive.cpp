#include "pk3_archive.h"

#include <zip.h>

#include "channel/ascii_case.h"

namespace hux {

std::unique_ptr<Pk3Archive> Pk3Archive::Open(const std::string& path) {
    int error = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Pk3Archive>(new Pk3Archive(archive, {}));
}

std::unique_ptr<Pk3Archive> Pk3Archive::FromBytes(std::vector<std::uint8_t> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (source != nullptr) {
            zip_source_free(source);
        }
        return nullptr;
    }
    // The buffer moves with the vector; its bytes stay where the source points.
    return std::unique_ptr<Pk3Archive>(new Pk3Archive(archive, std::move(bytes)));
}

Pk3Archive::Pk3Archive(zip* archive, std::vector<std::uint8_t> bytes)
    : archive_(archive), bytes_(std::move(bytes)) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0);
        if (name != nullptr) {
            entries_.emplace(velmo::LowerAsciiLetters(name), static_cast<std::uint64_t>(index));
        }
    }
}

Pk3Archive::~Pk3Archive() {
    zip_discard(archive_);
}

std::vector<std::string> Pk3Archive::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) {
        names.push_back(entry.first);
    }
    return names;
}

std::optional<std::vector<std::uint8_t>> Pk3Archive::Read(const std::string& name,
                                                          std::size_t cap) const {
    const auto entry = entries_.find(velmo::LowerAsciiLetters(name));
    if (entry == entries_.end()) {
        return std::nullopt;
    }
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive_, entry->second, 0, &status) != 0 ||
        (status.valid & ZIP_STAT_SIZE) == 0 || status.size > cap) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, entry->second, 0);
    if (file == nullptr) {
        return std::nullopt;
    }
    // The stated size is the archive's word: read no more than it, and trust no less.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.size));
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace hux
