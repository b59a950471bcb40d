// The play queue's rules: what opens next at the end of a file, on next and previous, after a
// file that fails, and after a new open.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Tbx/play_queue.h"

namespace velmo {
namespace {

enum class Step { Next, Previous, EndedRepeatOn, EndedRepeatOff, Drop, NewOpen };

struct Move {
    Step step;
    std::optional<std::string> opens;  // what the step hands the toolbar to open
};

struct QueueCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<Move> moves;
    std::optional<std::string> current;  // after the moves
    bool canGoNext;
    bool canGoPrevious;
};

// A new open in the table always brings these two.
const std::vector<std::string> kNewOpen = {"/new/x.avi", "/new/y.x"};

std::optional<std::string> Take(PlayQueue& queue, Step step) {
    switch (step) {
        case Step::Next:
            return queue.Next();
        case Step::Previous:
            return queue.Previous();
        case Step::EndedRepeatOn:
            return queue.Ended(true);
        case Step::EndedRepeatOff:
            return queue.Ended(false);
        case Step::Drop:
            return queue.DropCurrent();
        case Step::NewOpen:
            queue = PlayQueue(kNewOpen);
            return queue.Current();
    }
    return std::nullopt;
}

TEST(PlayQueue, OpensWhatTheRulesSay) {
    using S = Step;
    const std::vector<std::string> abc = {"/m/a.wav", "/m/b.avi", "/m/c.x"};
    const QueueCase cases[] = {
        {"a new queue stands on its first file", abc, {}, "/m/a.wav", true, false},
        {"an empty queue has nothing", {}, {}, std::nullopt, false, false},
        {"one file goes nowhere",
         {"/m/a.wav"},
         {{S::Next, {}}, {S::Previous, {}}},
         "/m/a.wav",
         false,
         false},
        {"the end with repeat off opens the next",
         abc,
         {{S::EndedRepeatOff, "/m/b.avi"}},
         "/m/b.avi",
         true,
         true},
        {"the end with repeat on opens nothing: the file plays again",
         abc,
         {{S::EndedRepeatOn, {}}, {S::EndedRepeatOn, {}}},
         "/m/a.wav",
         true,
         false},
        {"the end of the last file with repeat off stops there",
         abc,
         {{S::EndedRepeatOff, "/m/b.avi"}, {S::EndedRepeatOff, "/m/c.x"}, {S::EndedRepeatOff, {}}},
         "/m/c.x",
         false,
         true},
        {"next at the last file does nothing",
         abc,
         {{S::Next, "/m/b.avi"}, {S::Next, "/m/c.x"}, {S::Next, {}}},
         "/m/c.x",
         false,
         true},
        {"previous at the first file does nothing",
         abc,
         {{S::Previous, {}}},
         "/m/a.wav",
         true,
         false},
        {"previous goes back one",
         abc,
         {{S::Next, "/m/b.avi"}, {S::Next, "/m/c.x"}, {S::Previous, "/m/b.avi"}},
         "/m/b.avi",
         true,
         true},
        {"previous after the last file ended goes back from it",
         abc,
         {{S::Next, "/m/b.avi"},
          {S::Next, "/m/c.x"},
          {S::EndedRepeatOff, {}},
          {S::Previous, "/m/b.avi"}},
         "/m/b.avi",
         true,
         true},
        {"a failing file in the middle is left out and the next one opens",
         abc,
         {{S::Next, "/m/b.avi"},
          {S::Drop, "/m/c.x"},
          {S::Previous, "/m/a.wav"},
          {S::Next, "/m/c.x"}},
         "/m/c.x",
         false,
         true},
        {"a failing last file leaves nothing current; previous goes back to the one before",
         abc,
         {{S::Next, "/m/b.avi"}, {S::Next, "/m/c.x"}, {S::Drop, {}}, {S::Drop, {}}, {S::Next, {}}},
         std::nullopt,
         false,
         true},
        {"after the failing last file previous opens the one before it",
         abc,
         {{S::Next, "/m/b.avi"}, {S::Next, "/m/c.x"}, {S::Drop, {}}, {S::Previous, "/m/b.avi"}},
         "/m/b.avi",
         false,
         true},
        {"the only file failing empties the queue",
         {"/m/a.wav"},
         {{S::Drop, {}}, {S::Previous, {}}},
         std::nullopt,
         false,
         false},
        {"a new open during the queue replaces it and starts at its first file",
         abc,
         {{S::Next, "/m/b.avi"},
          {S::NewOpen, "/new/x.avi"},
          {S::Previous, {}},
          {S::EndedRepeatOff, "/new/y.x"},
          {S::EndedRepeatOff, {}}},
         "/new/y.x",
         false,
         true},
        {"the same file twice plays twice",
         {"/m/a.wav", "/m/a.wav"},
         {{S::EndedRepeatOff, "/m/a.wav"}},
         "/m/a.wav",
         false,
         true},
    };
    for (const QueueCase& c : cases) {
        PlayQueue queue(c.files);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(Take(queue, c.moves[i].step), c.moves[i].opens)
                << c.name << ", step " << i + 1;
        }
        EXPECT_EQ(queue.Current(), c.current) << c.name;
        EXPECT_EQ(queue.CanGoNext(), c.canGoNext) << c.name;
        EXPECT_EQ(queue.CanGoPrevious(), c.canGoPrevious) << c.name;
    }
}

}  // namespace
}  // namespace velmo
