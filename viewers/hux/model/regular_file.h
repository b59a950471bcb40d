// Reading a file a command or a model names, without letting it block or flood the reader.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace hux {

struct FileBytes {
    std::string bytes;
};

struct FileRefusal {
    std::string reason;
};

// The whole of a regular file of at most cap bytes; a FIFO, a device or a folder is refused
// without waiting on it.
std::variant<FileBytes, FileRefusal> ReadRegularFile(const std::string& path, std::size_t cap);

}  // namespace hux
