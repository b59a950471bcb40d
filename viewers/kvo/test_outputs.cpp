#include "test_outputs.h"

#include <cstdlib>
#include <string_view>

namespace kvo {

std::optional<TestOutputs> ReadTestOutputs() {
    const char* outputs = std::getenv("VELMO_KVO_TEST_OUTPUTS");
    if (outputs == nullptr || *outputs == '\0') {
        return std::nullopt;
    }
    const std::string_view both(outputs);
    const auto comma = both.find(',');
    if (comma == both.npos) {
        return TestOutputs{std::string(both), std::string(both)};
    }
    return TestOutputs{std::string(both.substr(0, comma)), std::string(both.substr(comma + 1))};
}

}  // namespace kvo
