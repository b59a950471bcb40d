#include "model_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "loader_process.h"
#include "module_language.h"
#include "platform/owned_descriptor.h"

namespace hux {

namespace {

constexpr std::uint64_t kMostMemory = std::uint64_t{4} << 30;

// Half of the machine's memory, at most 4 GiB: an import that needs more is not a model to view.
std::uint64_t MemoryLimit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return kMostMemory;
    }
    return std::min(kMostMemory,
                    static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2);
}

}  // namespace

LoaderSettings DefaultLoaderSettings() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return {(self.parent_path() / "hux-loader").string(),
            {MemoryLimit(), std::chrono::seconds(20), std::chrono::seconds(30)}};
}

// One load on its own thread: the thread owns the loader process, and says it is done through
// a pipe that the module's event loop watches. An abandoned load is cancelled and its group
// killed, never waited for: the thread ends by itself, holding what it shares with the job.
struct ModelLoader::Job {
    struct Shared {
        void SayDone() const {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(done.write.Get(), &byte, 1);
        }

        velmo::OwnedPipe cancel;
        velmo::OwnedPipe done;
        LoadResult result;
        LoaderGroup group;
    };

    Job(const LoaderSettings& settings, const std::string& path, Decoding what)
        : shared(std::make_shared<Shared>()) {
        // Without the done pipe nothing can be told: the loader then reads as idle.
        shared->done = velmo::OpenPipe(O_CLOEXEC);
        if (!shared->done.read.IsOpen()) {
            return;
        }
        shared->cancel = velmo::OpenPipe(O_CLOEXEC);
        if (!shared->cancel.read.IsOpen()) {
            shared->result = LoadFailure{velmo::ModuleText("нет канала для загрузчика")};
            shared->SayDone();
            return;
        }
        worker = std::thread([state = shared, settings, path, what] {
            state->result = RunLoader(settings, path, what, state->cancel.read.Get(), state->group);
            state->SayDone();
        });
    }

    ~Job() {
        if (worker.joinable()) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(shared->cancel.write.Get(), &byte, 1);
            shared->group.Kill();
            worker.detach();
        }
    }

    std::shared_ptr<Shared> shared;
    std::thread worker;
};

ModelLoader::ModelLoader() : ModelLoader(DefaultLoaderSettings()) {}

ModelLoader::ModelLoader(LoaderSettings settings) : settings_(std::move(settings)) {}

ModelLoader::~ModelLoader() = default;

void ModelLoader::Start(const std::string& path, Decoding what) {
    job_.reset();
    job_ = std::make_unique<Job>(settings_, path, what);
}

void ModelLoader::Abandon() {
    job_.reset();
}

int ModelLoader::Descriptor() const {
    return job_ ? job_->shared->done.read.Get() : -1;
}

LoadResult ModelLoader::Finish() {
    if (!job_) {
        return LoadFailure{velmo::ModuleText("ничего не загружалось")};
    }
    if (job_->worker.joinable()) {
        job_->worker.join();
    }
    LoadResult result = std::move(job_->shared->result);
    job_.reset();
    return result;
}

}  // namespace hux
