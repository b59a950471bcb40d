// The one error type of the system: carries the text that the user sees in the error box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmo {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Replaces the single %s of a message template with the given name.
std::string FillName(std::string_view pattern, std::string_view name);

}  // namespace velmo
