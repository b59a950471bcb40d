// Loading a model off the viewer's main thread, in a loader process with bounded memory and time.
#pragma once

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

class ModelLoader {
  public:
    ModelLoader();
    ~ModelLoader();
    ModelLoader(const ModelLoader&) = delete;
    ModelLoader& operator=(const ModelLoader&) = delete;

    // Starts loading path; a load still running is abandoned, so the newest open wins.
    void Start(const std::string& path);
    // Readable when the running load has finished; -1 while nothing is loading.
    int Descriptor() const;
    // The result of the finished load; call once Descriptor() became readable.
    LoadResult Finish();

  private:
    struct Job;
    std::unique_ptr<Job> job_;
};

// The same import in this process, unbounded: what the loader process runs, and what tests call.
LoadResult LoadModelFile(const std::string& path);

}  // namespace hux
