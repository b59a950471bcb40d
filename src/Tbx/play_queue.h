// The files opened together, in the order they play, and which of them the module has now. It
// knows no widget and no module: the toolbar asks it what to open, and opens that as any file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

class PlayQueue {
  public:
    PlayQueue() = default;
    // A new open: its first file is the current one.
    explicit PlayQueue(std::vector<std::string> files) : files_(std::move(files)) {}

    // The file the module has now; none when the queue is empty or its last file was left out.
    std::optional<std::string> Current() const;
    bool CanGoNext() const { return index_ + 1 < files_.size(); }
    bool CanGoPrevious() const { return index_ > 0 && !files_.empty(); }

    // The file to open, after moving on or back one; none (and no move) at either end.
    std::optional<std::string> Next();
    std::optional<std::string> Previous();
    // At the end of the current file: with repeat on it plays again, so there is nothing to
    // open; with repeat off the next one, none after the last.
    std::optional<std::string> Ended(bool repeatOn);
    // The current file cannot be opened or played: it is left out of the queue, and the file
    // that followed it is the one to open, none after the last.
    std::optional<std::string> DropCurrent();

  private:
    std::vector<std::string> files_;
    std::size_t index_ = 0;  // files_.size() once the last file was left out
};

}  // namespace velmo
