// Files and taken-over loaders that once held the built 3D module up or took it past its memory:
// with each, the module stays under 900 MiB, shows the next model within 3 s, both after the
// hostile one and while it still loads, and ends within a second of its release. Each of its
// loaders, where it has the address space a machine gives it, stays under 900 MiB as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "quake_fixtures.h"
#include "support/hux_run.h"
#include "support/models.h"
#include "support/temp_folder.h"
#include "support/toolbar_side.h"
#include "support/waiting.h"
#include "textured_fixtures.h"

namespace hux {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr std::uint64_t kPeakBound = std::uint64_t{900} << 20;
constexpr milliseconds kNextOpenBound(3000);
constexpr milliseconds kReleaseBound(1000);
// What the hostile file itself may take, on a loaded machine: it is not what is measured.
constexpr milliseconds kHandledBound(90000);

// Which module runs: the real one, one beside the stand-in loader, or the real one under an
// address-space limit of its own size and 300 MiB more.
enum class Module { kReal, kStandIn, kLowAddressSpace };

// What the hostile file is given as: a model to open, or a texture for the dialog's layer.
enum class Given { kModel, kTexture };

struct Hostile {
    std::string name;
    Module module;
    Given given;
    std::function<fs::path(const fs::path& folder)> make;
    std::string said = {};  // what the module's standard error says of it, if anything
};

void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Little(std::uint32_t value, int bytes) {
    std::vector<std::uint8_t> out;
    for (int byte = 0; byte < bytes; ++byte) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
    return out;
}

void Append(std::vector<std::uint8_t>& into, const std::vector<std::uint8_t>& bytes) {
    into.insert(into.end(), bytes.begin(), bytes.end());
}

constexpr std::uint32_t kSide = 8192;

// A TGA header alone that claims 8192 x 8192 true-colour pixels.
std::vector<std::uint8_t> ClaimingTga() {
    std::vector<std::uint8_t> bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Append(bytes, Little(kSide, 2));
    Append(bytes, Little(kSide, 2));
    Append(bytes, {32, 0});
    return bytes;
}

// An 8192-square paletted PCX of 2 MB, in runs of the longest length.
std::vector<std::uint8_t> RunLengthPcx() {
    std::vector<std::uint8_t> bytes(128, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    for (const std::size_t at : {8, 10, 66}) {
        const auto word = Little(at == 66 ? kSide : kSide - 1, 2);
        std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    bytes[65] = 1;
    constexpr std::size_t kRun = 63;
    for (std::size_t done = 0; done < std::size_t{kSide} * kSide; done += kRun) {
        Append(bytes, {0xC0 | kRun, 7});
    }
    bytes.push_back(12);
    bytes.resize(bytes.size() + 768, 200);
    return bytes;
}

// An 8192-square DXT1 DDS of 32 MB.
std::vector<std::uint8_t> Dxt1Dds() {
    std::vector<std::uint8_t> bytes{'D', 'D', 'S', ' '};
    Append(bytes, Little(124, 4));
    Append(bytes, Little(0x1007, 4));
    Append(bytes, Little(kSide, 4));
    Append(bytes, Little(kSide, 4));
    bytes.resize(76, 0);
    Append(bytes, Little(32, 4));
    Append(bytes, Little(0x4, 4));
    Append(bytes, {'D', 'X', 'T', '1'});
    bytes.resize(128 + std::size_t{kSide / 4} * (kSide / 4) * 8, 0x55);
    return bytes;
}

fs::path Named(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / name;
    std::ofstream(path) << "whatever the file holds, the stand-in answers by its name\n";
    return path;
}

const std::vector<Hostile>& Hostiles() {
    static const std::vector<Hostile> hostiles = {
        {"300,000 meshes of one triangle", Module::kReal, Given::kModel,
         [](const fs::path& folder) {
             testing::WriteMeshesX(folder / "meshes.x", 300'000);
             return folder / "meshes.x";
         }},
        {"a million empty meshes", Module::kStandIn, Given::kModel,
         [](const fs::path& folder) { return Named(folder, "empty.x"); }},
        {"a loader that lingers after its answer", Module::kStandIn, Given::kModel,
         [](const fs::path& folder) { return Named(folder, "linger.x"); }},
        {"a loader whose child holds the answer open", Module::kStandIn, Given::kModel,
         [](const fs::path& folder) { return Named(folder, "fork.x"); }},
        {"a name of 100 MiB", Module::kStandIn, Given::kModel,
         [](const fs::path& folder) { return Named(folder, "named.x"); }},
        {"a TGA header claiming 8192 x 8192", Module::kReal, Given::kTexture,
         [](const fs::path& folder) {
             Put(folder / "claim.tga", ClaimingTga());
             return folder / "claim.tga";
         },
         "обещает размер 8192 x 8192 в файле из 18 байт"},
        {"an 8192-square PCX of 2 MB", Module::kReal, Given::kTexture,
         [](const fs::path& folder) {
             Put(folder / "runs.pcx", RunLengthPcx());
             return folder / "runs.pcx";
         }},
        {"an 8192-square DXT1 DDS", Module::kReal, Given::kTexture,
         [](const fs::path& folder) {
             Put(folder / "blocks.dds", Dxt1Dds());
             return folder / "blocks.dds";
         }},
        {"ten textures of 64 MiB in a small pk3", Module::kReal, Given::kModel,
         [](const fs::path& folder) { return fixture::WriteTexturedFixture("hoard.bsp", folder); },
         "вывела бы изображения модели за 256 МиБ"},
        {"a 3D GameStudio model whose skin has no height", Module::kReal, Given::kModel,
         [](const fs::path& folder) {
             std::vector<std::uint8_t> bytes = fixture::GameStudioMdlBytes({200, 200, 200});
             constexpr std::size_t kSkinHeightAt = 56;
             std::fill_n(bytes.begin() + kSkinHeightAt, 4, 0);
             Put(folder / "flat.mdl", bytes);
             return folder / "flat.mdl";
         },
         "скин размером 8 x 0"},
        {"100,000 meshes under a low address-space limit", Module::kLowAddressSpace, Given::kModel,
         [](const fs::path& folder) {
             testing::WriteMeshesX(folder / "meshes.x", 100'000);
             return folder / "meshes.x";
         }},
    };
    return hostiles;
}

// A field of /proc/PID/status, in bytes.
std::uint64_t StatusBytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

bool NoChildren(pid_t pid) {
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream children(task.path() / "children");
        std::string child;
        if (children >> child) {
            return false;
        }
    }
    return true;
}

// The real loader in 900 MiB of address space, run through time(1) so that the peak of each run
// lands in peaks.
std::string MeasuredLoader(const fs::path& folder, const fs::path& peaks) {
    fs::create_directories(folder);
    const fs::path script = folder / "measured-loader";
    const fs::path loader = fs::path(testing::ModuleProgram()).parent_path() / "hux-loader";
    std::ofstream(script) << "#!/bin/sh\nulimit -v " << (kPeakBound >> 10)
                          << "\nexec /usr/bin/time -a -o '" << peaks.string() << "' -f %M '"
                          << loader.string() << "' \"$@\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

// The largest peak in KiB that time(1) wrote, in bytes.
std::uint64_t LargestPeak(const fs::path& peaks) {
    std::ifstream in(peaks);
    std::uint64_t largest = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            largest = std::max<std::uint64_t>(largest, std::stoull(line) * 1024);
        }
    }
    return largest;
}

std::string StandIn() {
    const char* standIn = std::getenv("HUX_STAND_IN_LOADER");
    return standIn ? standIn : "no stand-in loader named";
}

// One module on its own slot, and the toolbar's side of it.
class HostileRun {
  public:
    HostileRun(const fs::path& folder, const std::string& program)
        : toolbar_(folder), module_(folder, program) {}

    void Open(const fs::path& path) { toolbar_.Send("Zyn.File.Open:" + path.string() + ";"); }

    // Sends the hostile file, and waits until the module has done with it.
    bool Give(const Hostile& hostile, const fs::path& path, milliseconds bound) {
        if (hostile.given == Given::kModel) {
            Open(path);
            return toolbar_
                .WaitFor(
                    [](const kvo::testing::Report& report) {
                        return report.property == "Length" || report.property == "Error";
                    },
                    bound)
                .has_value();
        }
        const std::string command = "Zyn.Object.Texture:" + path.string() + ";";
        toolbar_.Send(command);
        const pid_t pid = module_.Process().Pid();
        if (!toolbar_.WaitTaken(command, bound)) {
            return false;
        }
        // The image's loader starts on a thread of its own: it is done once it is gone.
        std::this_thread::sleep_for(milliseconds(500));
        return velmo::test::Eventually([&] { return NoChildren(pid); }, bound);
    }

    // Whether the next model shows within the bound.
    bool ShowsNext(const fs::path& next, milliseconds bound = kNextOpenBound) {
        toolbar_.Gather(milliseconds(0));
        Open(next);
        return toolbar_
            .WaitFor(
                [](const kvo::testing::Report& report) {
                    return report.property == "Length" && report.value == "0";
                },
                bound)
            .has_value();
    }

    std::uint64_t Peak() { return StatusBytes(module_.Process().Pid(), "VmHWM"); }
    std::uint64_t Size() { return StatusBytes(module_.Process().Pid(), "VmSize"); }

    std::optional<int> Release() {
        toolbar_.Send("Zyn.Window.Free:");
        return module_.Process().WaitForExit(kReleaseBound);
    }

    std::string Errors() const { return module_.ErrorOutput(); }
    bool Running() { return module_.Process().Running(); }

  private:
    kvo::testing::ToolbarSide toolbar_;
    testing::HuxRun module_;
};

// The real module's size with a model shown, in KiB, as `ulimit -v` takes it.
std::uint64_t ShownModuleKib(const fs::path& folder) {
    fs::create_directories(folder);
    testing::WriteCubeX(folder / "cube.x");
    HostileRun reference(folder, testing::ModuleProgram());
    EXPECT_TRUE(reference.ShowsNext(folder / "cube.x", kHandledBound)) << reference.Errors();
    return reference.Size() / 1024;
}

// Shows the hostile file to a module of its own, and then the next model.
void Withstand(const Hostile& hostile, const fs::path& home) {
    fs::create_directories(home);
    std::string program = testing::ModuleProgram();
    fs::path next = home / "cube.x";
    testing::WriteCubeX(next);
    const fs::path peaks = home / "loader peaks";
    if (hostile.module == Module::kReal) {
        program = testing::ModuleBeside(home / "measured", MeasuredLoader(home, peaks));
    } else if (hostile.module == Module::kStandIn) {
        program = testing::ModuleBeside(home / "taken over", StandIn());
        next = Named(home, "sound.x");
    } else if (hostile.module == Module::kLowAddressSpace) {
        const std::uint64_t limit = ShownModuleKib(home / "reference") + (300 << 10);
        program = testing::ModuleAfter(home / "limited", "ulimit -v " + std::to_string(limit));
    }
    const fs::path path = hostile.make(home);
    HostileRun run(home, program);
    ASSERT_TRUE(run.Give(hostile, path,
                         hostile.module == Module::kStandIn ? milliseconds(10000) : kHandledBound))
        << run.Errors();
    EXPECT_NE(run.Errors().find(hostile.said), std::string::npos) << run.Errors();
    EXPECT_EQ(run.Errors().find("too large to load"), std::string::npos) << run.Errors();
    EXPECT_TRUE(run.ShowsNext(next)) << "after it was done with: " << run.Errors();
    // Given again and left at once for the next.
    if (hostile.given == Given::kModel) {
        run.Open(path);
    } else {
        ASSERT_TRUE(run.Give(hostile, path, kHandledBound));
    }
    EXPECT_TRUE(run.ShowsNext(next)) << "while it loaded: " << run.Errors();
    EXPECT_LT(run.Peak(), kPeakBound);
    if (hostile.module == Module::kReal) {
        const std::uint64_t loaders = LargestPeak(peaks);
        EXPECT_GT(loaders, 0u) << "no loader was measured";
        EXPECT_LT(loaders, kPeakBound);
    }
    ASSERT_TRUE(run.Running()) << run.Errors();
    const auto status = run.Release();
    ASSERT_TRUE(status) << "the release was not taken within a second";
    EXPECT_EQ(*status, 0);
}

TEST(HostileFiles, NoneHoldsTheModuleUpOrTakesItPastItsMemory) {
    kvo::testing::TempFolder folder;
    for (std::size_t index = 0; index < Hostiles().size(); ++index) {
        SCOPED_TRACE(Hostiles()[index].name);
        Withstand(Hostiles()[index], folder.path() / std::to_string(index));
    }
}

}  // namespace
}  // namespace hux
