#include "scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace velmo::conform {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmo-conform-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no scratch folder can be made in " + pattern);
    }
    root_ = pattern;
    for (const auto& folder : {Config(), Modules(), Media()}) {
        std::filesystem::create_directory(folder);
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace velmo::conform
