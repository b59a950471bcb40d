#include "unplayable.h"

#include <filesystem>
#include <iostream>

namespace kvo {

void ReportUnplayable(velmo::ReportQueue& reports, const std::string& path, std::string_view why) {
    std::cerr << "Kvo: cannot play " << path << ": " << why << '\n';
    const std::string name = std::filesystem::path(path).filename().string();
    reports.PushError(name.empty() ? std::string(why) : name + ": " + std::string(why));
}

}  // namespace kvo
