// The system wave-out on Linux against a real pulseaudio: what reaches the default sink.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave_out.h"
#include "support/pulse_volumes.h"

namespace velmo {
namespace {

using support::AwaitVolumes;
using support::Pulse;
using support::ReadVolumes;
using support::Stereo;
using support::Volumes;

// Everything written to file descriptor 2 while it lives, which is where libpulse would speak.
class StderrCapture {
  public:
    StderrCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }

    std::string Text() {
        Restore();
        std::rewind(file_);
        std::string text;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }

  private:
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_;
};

class PulseWaveOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(server_.Start(), "");
        ::setenv("PULSE_SERVER", server_.Address().c_str(), 1);
    }

    void TearDown() override { ::unsetenv("PULSE_SERVER"); }

    void Pactl(const std::vector<std::string>& arguments) {
        const support::CommandResult result = server_.Pactl(arguments);
        ASSERT_EQ(result.status, 0) << result.output;
    }

    support::PulseServer server_;
};

TEST_F(PulseWaveOutTest, AppliesAWordThatArrivesBeforeTheConnectionIsReady) {
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x7ED17ECF);
    EXPECT_EQ(AwaitVolumes(server_, Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));
}

TEST_F(PulseWaveOutTest, SetsLeftFromTheLowHalfAndRightFromTheHighHalf) {
    const std::uint32_t words[] = {0x28E128DF, 0x7ED17ECF, 0xCCF1CCEF, 0x0000FFFF,
                                   0xFFFF0000, 0xFFFFFFFF, 0};
    const auto out = CreateSystemWaveOut();
    for (std::uint32_t word : words) {
        out->SetVolume(word);
        ASSERT_EQ(AwaitVolumes(server_, Stereo(word)), Stereo(word)) << std::hex << word;
    }
    EXPECT_EQ(Stereo(0x28E128DF), (Volumes{{"front-left", 10463}, {"front-right", 10465}}));
    EXPECT_EQ(Stereo(0xFFFFFFFF), (Volumes{{"front-left", 65536}, {"front-right", 65536}}));
}

TEST_F(PulseWaveOutTest, ManyWordsInARowEndAtTheLast) {
    const auto out = CreateSystemWaveOut();
    for (std::uint32_t left = 0; left < 2000; ++left) {
        out->SetVolume(((left * 31) << 16) | (left * 17));
    }
    out->SetVolume(0xCCF1CCEF);
    EXPECT_EQ(AwaitVolumes(server_, Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
}

// The default sink is looked up for each word, and only its front pair follows the word.
TEST_F(PulseWaveOutTest, FollowsTheDefaultSinkAndKeepsItsOtherChannels) {
    struct Sink {
        std::string name;
        std::string layout;
        std::vector<std::string> startVolumes;
        std::uint32_t word;
        Volumes expected;
    };
    const Sink sinks[] = {
        {"surround",
         "front-left,front-right,rear-left,rear-right,front-center,lfe",
         {"1000", "2000", "3000", "4000", "5000", "6000"},
         0x7ED17ECF,
         {{"front-left", Pulse(32463)},
          {"front-right", Pulse(32465)},
          {"rear-left", 3000},
          {"rear-right", 4000},
          {"front-center", 5000},
          {"lfe", 6000}}},
        {"swapped",
         "front-right,front-left",
         {"1000", "2000"},
         0x28E128DF,
         {{"front-right", Pulse(10465)}, {"front-left", Pulse(10463)}}},
        {"mono", "mono", {"1000"}, 0x28E128DF, {{"mono", Pulse(10464)}}},
    };
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0xFFFFFFFF);
    ASSERT_EQ(AwaitVolumes(server_, Stereo(0xFFFFFFFF)), Stereo(0xFFFFFFFF));
    for (const Sink& sink : sinks) {
        const int channels = static_cast<int>(sink.startVolumes.size());
        Pactl({"load-module", "module-null-sink", "sink_name=" + sink.name,
               "channels=" + std::to_string(channels), "channel_map=" + sink.layout});
        std::vector<std::string> setVolume = {"set-sink-volume", sink.name};
        setVolume.insert(setVolume.end(), sink.startVolumes.begin(), sink.startVolumes.end());
        Pactl(setVolume);
        Pactl({"set-default-sink", sink.name});
        ASSERT_FALSE(HasFatalFailure());
        out->SetVolume(sink.word);
        ASSERT_EQ(AwaitVolumes(server_, sink.expected), sink.expected) << sink.name;
    }
    EXPECT_EQ(ReadVolumes(server_, "null"), Stereo(0xFFFFFFFF));
}

TEST_F(PulseWaveOutTest, CarriesOnWhenTheServerGoesAndComesBack) {
    StderrCapture stderrCapture;
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x7ED17ECF);
    ASSERT_EQ(AwaitVolumes(server_, Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));

    server_.Stop();
    for (std::uint32_t word = 0; word < 100; ++word) {
        out->SetVolume(word);
    }
    ASSERT_EQ(server_.Start(), "");
    out->SetVolume(0x28E128DF);
    EXPECT_EQ(AwaitVolumes(server_, Stereo(0x28E128DF)), Stereo(0x28E128DF));
    EXPECT_EQ(stderrCapture.Text(), "");
}

TEST(PulseWaveOutWithoutServer, HasNoEffectAndSaysNothing) {
    char folder[] = "/tmp/velmo-nopulse-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ::setenv("PULSE_SERVER", ("unix:" + std::string(folder) + "/pulse/native").c_str(), 1);
    StderrCapture stderrCapture;
    {
        const auto out = CreateSystemWaveOut();
        for (std::uint32_t word = 0; word < 1000; ++word) {
            out->SetVolume(word * 0x10001);
        }
    }
    EXPECT_EQ(stderrCapture.Text(), "");
    ::unsetenv("PULSE_SERVER");
    ::rmdir(folder);
}

}  // namespace
}  // namespace velmo
