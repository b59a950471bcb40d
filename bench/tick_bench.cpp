// One control tick's mailbox poll and one mailbox write, each beside the bare file operations
// that it cannot do without, on a real slot in a private configuration folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tbx/status_intake.h"
#include "channel/mailbox_store.h"

namespace {

// A message for a module that has not taken it yet: the toolbar reads it and leaves it.
constexpr const char* kModuleMessage = "Kvo.File.Open:/home/user/Videos/holiday.avi;";
constexpr const char* kReport = "Tbx.File.Length:5400;";

class Slot {
  public:
    Slot() {
        char root[] = "/tmp/velmo-bench-XXXXXX";
        root_ = ::mkdtemp(root);
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        store.Open();
        store.Write("");
        path = root_ + "/Ulvo/Velmo/coma";
        temp = path + ".bench";
    }
    ~Slot() { std::filesystem::remove_all(root_); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    velmo::MailboxStore store;
    std::string path;
    std::string temp;

  private:
    std::string root_;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

class NoControls : public velmo::IntakeControls {
    void EnablePlayAndStop() override {}
    void DisablePlayAndStop() override {}
    void SetSeekThumbLeft(int) override {}
    void MediaReported() override {}
};

void Tick(benchmark::State& state, const char* content) {
    Slot& slot = TheSlot();
    slot.store.Write(content);
    velmo::ToolbarState toolbar;
    NoControls controls;
    for (auto _ : state) {
        velmo::ReadStatus(toolbar, slot.store, controls, {});
    }
}

void BareRead(benchmark::State& state, const char* content) {
    Slot& slot = TheSlot();
    slot.store.Write(content);
    char buffer[4096];
    for (auto _ : state) {
        const int fd = ::open(slot.path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
        ::close(fd);
    }
}

void Write(benchmark::State& state) {
    Slot& slot = TheSlot();
    for (auto _ : state) {
        slot.store.Write(kReport);
    }
}

void BareWriteRename(benchmark::State& state) {
    Slot& slot = TheSlot();
    const std::string text = kReport;
    for (auto _ : state) {
        const int fd = ::open(slot.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::close(fd);
        ::rename(slot.temp.c_str(), slot.path.c_str());
    }
}

}  // namespace

BENCHMARK_CAPTURE(Tick, empty, "");
BENCHMARK_CAPTURE(BareRead, empty, "");
BENCHMARK_CAPTURE(Tick, module_message, kModuleMessage);
BENCHMARK_CAPTURE(BareRead, module_message, kModuleMessage);
BENCHMARK(Write);
BENCHMARK(BareWriteRename);

BENCHMARK_MAIN();
