// The turns that the dialogs' repeated messages take at their toolbar's one slot.
#pragma once

#include <deque>

namespace velmo {

class RepeatedMessage;

// The repeats waiting for an empty slot, first in line first. Every dialog of a toolbar writes
// the same slot, so the toolbar keeps one line and hands it to each of its dialogs.
class RepeatTurns {
  public:
    RepeatTurns() = default;
    RepeatTurns(const RepeatTurns&) = delete;
    RepeatTurns& operator=(const RepeatTurns&) = delete;

    // repeat asks for the slot on this beat and joins the line when not in it yet; tells
    // whether it is first in line.
    bool Ask(const RepeatedMessage* repeat);
    // repeat got in, sends something new or is gone: it waits no longer.
    void Leave(const RepeatedMessage* repeat);

  private:
    struct Waiting {
        const RepeatedMessage* repeat;
        // Beats on which another repeat asked since this one last asked.
        int othersAsked;
    };
    std::deque<Waiting> line_;
};

}  // namespace velmo
