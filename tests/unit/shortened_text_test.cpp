// Cutting a module's text to what an error box shows.
#include <gtest/gtest.h>

#include "Tbx/shortened_text.h"

namespace velmo {
namespace {

TEST(ShortenedText, CutsAfterTheLimitInWholeCharacters) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\u2026"},
        {"\u0416\u0416\u0416\u0416", 3, "\u0416\u0416\u0416\u2026"},  // two bytes each
        {"ab\U0001F680", 3, "ab\U0001F680"},                          // four bytes, kept whole
        {"ab\U0001F680c", 3, "ab\U0001F680\u2026"},
        {std::string(60 * 1024, '9'), kShownCharacters, std::string(200, '9') + "\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shortened(c.text, c.limit), c.expected) << c.text.substr(0, 20);
    }
}

}  // namespace
}  // namespace velmo
