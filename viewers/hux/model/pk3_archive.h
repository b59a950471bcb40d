// A game's pk3 archive (a zip): its entries found by name in any letter case, read into memory,
// never unpacked to disk.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace hux {

class Pk3Archive {
  public:
    // Nothing when the file is no zip archive.
    static std::unique_ptr<Pk3Archive> Open(const std::string& path);
    static std::unique_ptr<Pk3Archive> FromBytes(std::vector<std::uint8_t> bytes);
    ~Pk3Archive();
    Pk3Archive(const Pk3Archive&) = delete;
    Pk3Archive& operator=(const Pk3Archive&) = delete;

    // The entries' names, lower-cased, with '/' between folders.
    std::vector<std::string> Names() const;
    // The entry named so (any letter case), when it holds at most cap bytes and reads whole.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name, std::size_t cap) const;

  private:
    Pk3Archive(zip* archive, std::vector<std::uint8_t> bytes);

    zip* archive_;
    std::vector<std::uint8_t> bytes_;  // what a FromBytes archive reads from
    std::map<std::string, std::uint64_t> entries_;
};

}  // namespace hux
