// The environment a module starts with: its streams marked as Velmo's, the user's own stream
// properties kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stream_mark.h"

namespace velmo {
namespace {

TEST(StreamMark, JoinsTheUsersOwnProperties) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "velmo.module=1 module-stream-restore.id=velmo.module"},
        {"  ", "velmo.module=1 module-stream-restore.id=velmo.module"},
        {"media.role=music",
         "media.role=music velmo.module=1 module-stream-restore.id=velmo.module"},
        {"media.role=music \n",
         "media.role=music velmo.module=1 module-stream-restore.id=velmo.module"},
        {"{ node.latency=256/48000 }",
         "{ node.latency=256/48000  velmo.module=1 module-stream-restore.id=velmo.module }"},
        {"{}", "{ velmo.module=1 module-stream-restore.id=velmo.module }"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(WithStreamMark(given), expected) << '"' << given << '"';
    }
}

TEST(StreamMark, MarksBothClientLibrariesAndKeepsTheRest) {
    struct Case {
        std::vector<const char*> given;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"HOME=/home/u", "LANG=ru_RU.UTF-8"},
         {"HOME=/home/u", "LANG=ru_RU.UTF-8",
          "PULSE_PROP=velmo.module=1 module-stream-restore.id=velmo.module",
          "PIPEWIRE_PROPS=velmo.module=1 module-stream-restore.id=velmo.module"}},
        {{"PULSE_PROP=media.role=video", "PULSE_PROPERTY=x", "PULSE_PROP_media.icon=v"},
         {"PULSE_PROP=media.role=video velmo.module=1 module-stream-restore.id=velmo.module",
          "PULSE_PROPERTY=x", "PULSE_PROP_media.icon=v",
          "PIPEWIRE_PROPS=velmo.module=1 module-stream-restore.id=velmo.module"}},
        {{"PIPEWIRE_PROPS={ a=b }", "PULSE_PROP="},
         {"PIPEWIRE_PROPS={ a=b  velmo.module=1 module-stream-restore.id=velmo.module }",
          "PULSE_PROP=velmo.module=1 module-stream-restore.id=velmo.module"}},
        // The first of two entries is the one a program reads; the second goes.
        {{"PULSE_PROP=a=1", "PULSE_PROP=b=2"},
         {"PULSE_PROP=a=1 velmo.module=1 module-stream-restore.id=velmo.module",
          "PIPEWIRE_PROPS=velmo.module=1 module-stream-restore.id=velmo.module"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> environment = c.given;
        environment.push_back(nullptr);
        EXPECT_EQ(MarkedEnvironment(environment.data()), c.expected) << c.given.front();
    }
    EXPECT_EQ(MarkedEnvironment(nullptr),
              (std::vector<std::string>{
                  "PULSE_PROP=velmo.module=1 module-stream-restore.id=velmo.module",
                  "PIPEWIRE_PROPS=velmo.module=1 module-stream-restore.id=velmo.module"}));
}

}  // namespace
}  // namespace velmo
