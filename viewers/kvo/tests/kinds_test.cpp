// Every kind of file that the toolbar routes to the media player plays by the same contract.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/module_fixture.h"

namespace kvo::testing {
namespace {

using KvoKinds = KvoModule;

TEST_F(KvoKinds, EveryRoutedExtensionReportsLengthPositionsAndTheEnd) {
    constexpr int kSeconds = 2;
    for (const char* extension : {".avi", ".wmv", ".mpg", ".mpeg", ".wav", ".wave", ".mp3", ".ogg",
                                  ".mid", ".midi", ".aiff", ".wma"}) {
        SCOPED_TRACE(extension);
        const auto file = folder_.path() / (std::string("kind 1.0") + extension);
        if (std::string_view(extension).starts_with(".mid")) {
            WriteMidiSong(file, kSeconds * 2);
        } else {
            ASSERT_TRUE(MakeClip(file, kSeconds));
        }
        const std::size_t before = toolbar_.Taken().size();
        EXPECT_NEAR(OpenForLength(file), kSeconds * 1000, kSeconds * 100);
        const auto end = toolbar_.WaitFor("State", milliseconds(kSeconds * 1000 + 8000));
        ASSERT_TRUE(end) << module_.ErrorOutput();
        EXPECT_EQ(end->value, "Stop");
        const std::vector<Report> played(toolbar_.Taken().begin() + before, toolbar_.Taken().end());
        EXPECT_GE(std::count_if(played.begin(), played.end(), IsPosition), 4)
            << "a position every 250 ms while it plays";
    }
}

}  // namespace
}  // namespace kvo::testing
