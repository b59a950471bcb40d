// Which tag a module process answers to, from the name it was started by.
#pragma once

#include <string>
#include <string_view>

namespace velmo {

// The file name without folder and extension; the 3D module's file "Hux" answers to "Zyn".
std::string TagFromProgramName(std::string_view programPath);

}  // namespace velmo
