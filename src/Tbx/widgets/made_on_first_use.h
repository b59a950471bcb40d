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
    // One that already stands, for callers that build their dialogs themselves.
    MadeOnFirstUse(Dialog* made) : dialog_(made) {}

    // The dialog, built now if it was not yet; none when there is nothing to build it with.
    Dialog* Get() {
        if (dialog_ == nullptr && make_) {
            dialog_ = make_();
        }
        return dialog_;
    }

    // The dialog if it was built, without building it.
    Dialog* Made() const { return dialog_; }

  private:
    std::function<Dialog*()> make_;
    Dialog* dialog_ = nullptr;
};

}  // namespace velmo
