#include "module_tag.h"

#include <filesystem>

#include "channel/messages.h"

namespace velmo {

std::string TagFromProgramName(std::string_view programPath) {
    const std::string stem = std::filesystem::path(programPath).stem().string();
    return stem == "Hux" ? std::string(kTag3D) : stem;
}

}  // namespace velmo
