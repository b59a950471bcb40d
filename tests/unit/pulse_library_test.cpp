// The sound server's client library comes with the wave-out's first word, not with the program:
// a run that never touches the volume never maps it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/wave_out.h"

namespace velmo {
namespace {

bool PulseMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libpulse.so.0") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PulseLibrary, IsLoadedByTheFirstWordOnly) {
    char folder[] = "/tmp/velmo-nopulse-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // No server answers there: the word has no effect, but the library is needed to find out.
    ::setenv("PULSE_SERVER", ("unix:" + std::string(folder) + "/pulse/native").c_str(), 1);
    {
        const auto out = CreateSystemWaveOut();
        EXPECT_FALSE(PulseMapped());
        out->SetVolume(0x80008000);
        EXPECT_TRUE(PulseMapped());
    }
    ::rmdir(folder);
}

}  // namespace
}  // namespace velmo
