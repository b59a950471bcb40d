// The wave-out on Linux against a real pulseaudio: what reaches the streams of started modules,
// and what reaches everything else.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave_out.h"
#include "support/pulse_streams.h"
#include "support/pulse_volumes.h"
#include "support/socket_watch.h"

namespace velmo {
namespace {

using namespace std::chrono_literals;
using support::AwaitStreamVolumes;
using support::Pulse;
using support::ReadStreamVolumes;
using support::Stereo;
using support::StreamShape;
using support::Volumes;

// What pacat starts every test stream at.
constexpr unsigned kStartVolume = 20000;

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

// PULSE_SERVER set to address while it lives.
class ServerAddress {
  public:
    explicit ServerAddress(const std::string& address) {
        ::setenv("PULSE_SERVER", address.c_str(), 1);
    }
    ~ServerAddress() { ::unsetenv("PULSE_SERVER"); }
    ServerAddress(const ServerAddress&) = delete;
    ServerAddress& operator=(const ServerAddress&) = delete;
};

Volumes Untouched() {
    return {{"front-left", kStartVolume}, {"front-right", kStartVolume}};
}

class PulseWaveOutTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(server_.Start(), ""); }

    void Pactl(const std::vector<std::string>& arguments) {
        const support::CommandResult result = server_.Pactl(arguments);
        ASSERT_EQ(result.status, 0) << result.output;
    }

    Volumes Await(const std::string& stream, const Volumes& expected) {
        return AwaitStreamVolumes(server_, stream, expected);
    }

    support::PulseServer server_;
    ServerAddress address_{server_.Address()};
    support::PlayedStreams streams_{server_};
};

TEST_F(PulseWaveOutTest, AppliesAWordThatArrivesBeforeTheConnectionIsReady) {
    ASSERT_TRUE(streams_.StartModuleStream("ours"));
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x7ED17ECF);
    EXPECT_EQ(Await("ours", Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));
}

TEST_F(PulseWaveOutTest, SetsLeftFromTheLowHalfAndRightFromTheHighHalf) {
    ASSERT_TRUE(streams_.StartModuleStream("ours"));
    const std::uint32_t words[] = {0x28E128DF, 0x7ED17ECF, 0xCCF1CCEF, 0x0000FFFF,
                                   0xFFFF0000, 0xFFFFFFFF, 0};
    const auto out = CreateSystemWaveOut();
    for (std::uint32_t word : words) {
        out->SetVolume(word);
        ASSERT_EQ(Await("ours", Stereo(word)), Stereo(word)) << std::hex << word;
    }
    EXPECT_EQ(Stereo(0x28E128DF), (Volumes{{"front-left", 10463}, {"front-right", 10465}}));
    EXPECT_EQ(Stereo(0xFFFFFFFF), (Volumes{{"front-left", 65536}, {"front-right", 65536}}));
}

TEST_F(PulseWaveOutTest, ManyWordsInARowEndAtTheLast) {
    ASSERT_TRUE(streams_.StartModuleStream("ours"));
    const auto out = CreateSystemWaveOut();
    for (std::uint32_t left = 0; left < 2000; ++left) {
        out->SetVolume(((left * 31) << 16) | (left * 17));
    }
    out->SetVolume(0xCCF1CCEF);
    EXPECT_EQ(Await("ours", Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
}

// Only the front pair follows the word, wherever it sits in the stream's layout.
TEST_F(PulseWaveOutTest, SetsTheFrontPairOfEveryLayoutAndKeepsTheOtherChannels) {
    struct Layout {
        std::string name;
        StreamShape shape;
        Volumes expected;
    };
    const std::uint32_t word = 0x7ED17ECF;
    const Layout layouts[] = {
        {"surround",
         {"front-left,front-right,rear-left,rear-right,front-center,lfe", 6, ""},
         {{"front-left", Pulse(32463)},
          {"front-right", Pulse(32465)},
          {"rear-left", kStartVolume},
          {"rear-right", kStartVolume},
          {"front-center", kStartVolume},
          {"lfe", kStartVolume}}},
        {"swapped",
         {"front-right,front-left", 2, ""},
         {{"front-right", Pulse(32465)}, {"front-left", Pulse(32463)}}},
        {"mono", {"mono", 1, ""}, {{"mono", Pulse(32464)}}},
    };
    for (const Layout& layout : layouts) {
        ASSERT_TRUE(streams_.StartModuleStream(layout.name, layout.shape)) << layout.name;
    }
    const auto out = CreateSystemWaveOut();
    out->SetVolume(word);
    for (const Layout& layout : layouts) {
        EXPECT_EQ(Await(layout.name, layout.expected), layout.expected) << layout.name;
    }
}

TEST_F(PulseWaveOutTest, LeavesOtherProgramsStreamsAloneAndSilencesOnlyOurs) {
    Pactl({"load-module", "module-null-sink", "sink_name=second"});
    ASSERT_TRUE(streams_.StartModuleStream("ours"));
    ASSERT_TRUE(streams_.StartModuleStream("ours-elsewhere", {.sink = "second"}));
    ASSERT_TRUE(streams_.StartOtherStream("theirs"));
    const auto out = CreateSystemWaveOut();
    for (std::uint32_t word : {0x7ED17ECFu, 0u}) {
        out->SetVolume(word);
        EXPECT_EQ(Await("ours", Stereo(word)), Stereo(word));
        EXPECT_EQ(Await("ours-elsewhere", Stereo(word)), Stereo(word));
        EXPECT_EQ(ReadStreamVolumes(server_, "theirs"), Untouched());
    }
    const Volumes silent = {{"front-left", 0}, {"front-right", 0}};
    EXPECT_EQ(ReadStreamVolumes(server_, "ours"), silent);
}

// From the first word on, a module's stream gets the newest word as soon as it appears.
TEST_F(PulseWaveOutTest, ReachesModuleStreamsThatAppearLater) {
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x28E128DF);
    ASSERT_TRUE(streams_.StartModuleStream("first"));
    EXPECT_EQ(Await("first", Stereo(0x28E128DF)), Stereo(0x28E128DF));
    out->SetVolume(0xCCF1CCEF);
    ASSERT_EQ(Await("first", Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
    streams_.End("first");
    ASSERT_TRUE(streams_.StartModuleStream("second"));
    ASSERT_TRUE(streams_.StartOtherStream("theirs"));
    EXPECT_EQ(Await("second", Stereo(0xCCF1CCEF)), Stereo(0xCCF1CCEF));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ReadStreamVolumes(server_, "theirs"), Untouched());
}

// Where the server keeps streams' volumes for the next stream of the same program, ours are kept
// apart: another program's new stream does not come up at the volume set for a module's.
TEST_F(PulseWaveOutTest, AKeptVolumeDoesNotComeBackOnAnotherProgram) {
    Pactl({"load-module", "module-stream-restore"});
    StreamShape serversChoice;
    serversChoice.volume.reset();
    ASSERT_TRUE(streams_.StartModuleStream("ours", serversChoice));
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x28E128DF);
    ASSERT_EQ(Await("ours", Stereo(0x28E128DF)), Stereo(0x28E128DF));
    streams_.End("ours");
    // Both players are pacat: a volume kept by program would be this stream's too.
    ASSERT_TRUE(streams_.StartOtherStream("theirs", serversChoice));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ReadStreamVolumes(server_, "theirs"),
              (Volumes{{"front-left", 65536}, {"front-right", 65536}}));
}

TEST_F(PulseWaveOutTest, CarriesOnWhenTheServerGoesAndComesBack) {
    StderrCapture stderrCapture;
    ASSERT_TRUE(streams_.StartModuleStream("before"));
    const auto out = CreateSystemWaveOut();
    out->SetVolume(0x7ED17ECF);
    ASSERT_EQ(Await("before", Stereo(0x7ED17ECF)), Stereo(0x7ED17ECF));

    server_.Stop();
    for (std::uint32_t word = 0; word < 100; ++word) {
        out->SetVolume(word);
    }
    ASSERT_EQ(server_.Start(), "");
    ASSERT_TRUE(streams_.StartModuleStream("after"));
    out->SetVolume(0x28E128DF);
    EXPECT_EQ(Await("after", Stereo(0x28E128DF)), Stereo(0x28E128DF));
    EXPECT_EQ(stderrCapture.Text(), "");
}

TEST(PulseWaveOutWithoutServer, HasNoEffectAndSaysNothing) {
    char folder[] = "/tmp/velmo-nopulse-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    StderrCapture stderrCapture;
    {
        ServerAddress address("unix:" + std::string(folder) + "/pulse/native");
        const auto out = CreateSystemWaveOut();
        for (std::uint32_t word = 0; word < 1000; ++word) {
            out->SetVolume(word * 0x10001);
        }
    }
    EXPECT_EQ(stderrCapture.Text(), "");
    ::rmdir(folder);
}

// The server is reached only on a word, once for it, and never in between: where no server
// answers, each word makes one try and idling makes none.
TEST(PulseWaveOutWithoutServer, TriesOnlyWhenAWordComes) {
    support::SocketWatch watch;
    ASSERT_TRUE(watch.Listening());
    ServerAddress address(watch.Address());
    const auto out = CreateSystemWaveOut();
    EXPECT_EQ(watch.Connections(500ms), 0);
    out->SetVolume(0x7ED17ECF);
    EXPECT_EQ(watch.Connections(2000ms), 1);
    EXPECT_EQ(watch.Connections(1500ms), 0);
    out->SetVolume(0x28E128DF);
    EXPECT_EQ(watch.Connections(2000ms), 1);
}

// A server that takes the connection and never answers holds nothing up: the wave-out goes at
// once, as the toolbar does at exit.
TEST(PulseWaveOutWithoutServer, AServerThatNeverAnswersDoesNotHoldUpTheEnd) {
    support::SocketWatch watch;
    ASSERT_TRUE(watch.Listening());
    ServerAddress address(watch.Address());
    {
        const auto out = CreateSystemWaveOut();
        out->SetVolume(0x7ED17ECF);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(watch.Connections(0ms), 1);
}

}  // namespace
}  // namespace velmo
