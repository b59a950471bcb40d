// A file's path as the system names it: bytes that need not be UTF-8, carried in a QString
// whole, a byte of no character as U+DC80 + the byte, so that the module is sent the same bytes.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmo {

QString PathFromBytes(std::string_view bytes);
// The bytes that PathFromBytes took; plain UTF-8 for a path that came as text.
std::string BytesOfPath(const QString& path);
// The path to ask the file system about.
std::filesystem::path SystemPath(const QString& path);

}  // namespace velmo
