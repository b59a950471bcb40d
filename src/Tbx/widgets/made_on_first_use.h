// A dialog that a window builds the first time it is needed: a dialog costs more to build than
// the rest of a window, and many runs never open it.
#pragma once

#include <functional>
#include <utility>

namespace velmo {

template <typename Dialog>
class MadeOnFirstUse {
  public:
    MadeOnFirstUse() = default;
    explicit MadeOnFirstUse(std::function<Dialog*()> make) : make_(std::move(make)) {}

    Dialog* get() {
        if (dialog_ == nullptr) {
            dialog_ = make_();
        }
        return dialog_;
    }

  private:
    std::function<Dialog*()> make_;
    Dialog* dialog_ = nullptr;
};

}  // namespace velmo
