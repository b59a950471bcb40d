// The player under the locales desktops set, decimal comma included: video, audio and MIDI each
// open, report their length and play.
#include <gtest/gtest.h>

#include "support/desktop_locales.h"
#include "support/module_fixture.h"

namespace kvo::testing {
namespace {

class KvoLocales : public KvoModule, public ::testing::WithParamInterface<const char*> {
  protected:
    KvoLocales() : KvoModule(LocaleEntries(GetParam(), {"VELMO_KVO_TEST_OUTPUTS=null"})) {}
};

TEST_P(KvoLocales, VideoAudioAndMidiPlay) {
    constexpr int kSeconds = 2;
    for (const char* name : {"Фильм é.avi", "Песня é.mp3", "Мелодия é.mid"}) {
        SCOPED_TRACE(name);
        const auto file = folder_.path() / name;
        if (std::string_view(name).ends_with(".mid")) {
            WriteMidiSong(file, kSeconds * 2);
        } else {
            ASSERT_TRUE(MakeClip(file, kSeconds));
        }
        EXPECT_NEAR(OpenForLength(file), kSeconds * 1000, kSeconds * 100);
        const auto position = toolbar_.WaitFor(
            [](const Report& report) { return IsPosition(report) && report.Milliseconds() > 0; },
            milliseconds(5000));
        EXPECT_TRUE(position) << "it plays\n" << module_.ErrorOutput();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, KvoLocales, DesktopLocales(), LocaleCaseName);

}  // namespace
}  // namespace kvo::testing
