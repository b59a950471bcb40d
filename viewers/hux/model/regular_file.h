// Reading a file named from outside: only a regular file, never blocking, never past a cap.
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

// Opens without blocking (a FIFO or device cannot stall the caller), refuses anything but a
// regular file and a file longer than cap bytes; reads at most cap + 1 bytes, so a file that grows
// while it is read is refused too instead of being read without end.
std::variant<FileBytes, FileRefusal> ReadRegularFile(const std::string& path, std::size_t cap);

}  // namespace hux
