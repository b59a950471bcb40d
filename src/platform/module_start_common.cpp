#include "platform/module_start.h"

namespace velmo {

std::string ModulesFolder(std::string_view appDir) {
    std::string folder(appDir);
    folder.append(kPathSeparator).append("modules").append(kPathSeparator);
    return folder;
}

}  // namespace velmo
