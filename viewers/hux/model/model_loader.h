// Loading a model off the viewer's main thread, in a loader process with bounded memory and time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "model.h"

namespace hux {

// Why a file could not be shown, as a short reason for the toolbar and a line on stderr.
struct LoadFailure {
    std::string reason;
};

using LoadResult = std::variant<Model, LoadFailure>;

// What a loader process reads: a model, or one image (a texture the dialog named), which comes
// back as a model holding that image alone.
enum class Decoding { kModel, kImage };

// What one load may spend before it is reported as unreadable.
struct LoaderLimits {
    std::uint64_t memoryBytes;  // address space of the loader process
    std::chrono::seconds cpu;
    std::chrono::milliseconds wallClock;
};

struct LoaderSettings {
    std::string program;  // the loader process's executable
    LoaderLimits limits;
};

// hux-loader beside this executable, with limits that leave this machine usable.
LoaderSettings DefaultLoaderSettings();

class ModelLoader {
  public:
    ModelLoader();
    explicit ModelLoader(LoaderSettings settings);
    ~ModelLoader();
    ModelLoader(const ModelLoader&) = delete;
    ModelLoader& operator=(const ModelLoader&) = delete;

    // Starts loading path; a load still running is abandoned, so the newest open wins.
    void Start(const std::string& path, Decoding what = Decoding::kModel);
    // Ends the running load, if any, and forgets it.
    void Abandon();
    // Readable when the running load has finished; -1 while nothing is loading.
    int Descriptor() const;
    // The result of the finished load; call once Descriptor() became readable.
    LoadResult Finish();

  private:
    struct Job;
    LoaderSettings settings_;
    std::unique_ptr<Job> job_;
};

// The same import in this process, unbounded: what the loader process runs, and what tests call.
LoadResult LoadModelFile(const std::string& path);
// The image at path decoded, as the only image of an otherwise empty model.
LoadResult LoadImageFile(const std::string& path);

}  // namespace hux
