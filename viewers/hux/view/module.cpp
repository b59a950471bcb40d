#include "module.h"

#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <exception>

#include "base/overloaded.h"
#include "channel/messages.h"
#include "geometry.h"
#include "module_language.h"
#include "regular_file.h"

namespace hux {

namespace {

// An animation, or an effect that moves by itself, is drawn at about the display's rate.
constexpr int kFrameMilliseconds = 16;
constexpr int kPositionMilliseconds = 250;
// The window's inside, for every model.
constexpr QSize kWindowSize(640, 480);
// An effect is a page of shader source; anything larger is no effect.
constexpr std::size_t kEffectBytes = std::size_t{1} << 20;

// A window manager shows a few dozen characters of a title; a name of megabytes would not even
// reach the X server.
constexpr qsizetype kLongestTitle = 200;

QString WindowTitle(const std::string& name) {
    QString title = QString::fromStdString(name.substr(0, kLongestTitle * 4));
    if (title.size() > kLongestTitle) {
        title.truncate(kLongestTitle - 1);
        if (title.back().isHighSurrogate()) {
            title.chop(1);
        }
        title += QChar(0x2026);
    }
    return title;
}

std::int64_t AnimationLength(const Model& model) {
    if (model.meshes.empty() || model.meshes.front().frames.empty() || !(model.frameRate > 0)) {
        return 0;
    }
    return velmo::ReportMilliseconds(static_cast<double>(model.meshes.front().frames.size()) /
                                     model.frameRate);
}

}  // namespace

Module::Module(velmo::MailboxStore& store, LoaderSettings loader)
    : loop_(store, std::string(velmo::kTag3D), "Hux"),
      loader_(loader),
      window_(std::make_unique<ViewerWindow>(
          scene_, [this] { return static_cast<float>(clock_.elapsed()) / 1000.0F; })),
      driver_(loop_) {
    for (auto& layer : layerLoads_) {
        layer = std::make_unique<LayerLoad>(loader);
    }
    clock_.start();
    loop_.OnCommand([this](const velmo::TakenMessage& message) { Take(message); });
    loop_.EndOnStopSignals();
    connect(&driver_, &velmo::QtModuleLoop::ended, this, &Module::freed);
    frames_.setInterval(kFrameMilliseconds);
    connect(&frames_, &QTimer::timeout, this, &Module::Tick);
    positions_.setInterval(kPositionMilliseconds);
    connect(&positions_, &QTimer::timeout, this, [this] {
        loop_.Reports().PushPosition(static_cast<std::int32_t>(playback_.Position()));
        driver_.StepNow();
    });
    connect(window_.get(), &ViewerWindow::closedByUser, this, &Module::ClosedByUser);
}

Module::~Module() = default;

void Module::Take(const velmo::TakenMessage& message) {
    // Whatever a command runs into, Qt's event loop must not see it unwind: the module says why
    // and takes the next command.
    try {
        if (const auto command = velmo::ReadFileCommand(message.fields)) {
            Apply(*command);
            return;
        }
        Apply(ApplySceneCommand(scene_, message.fields));
    } catch (const std::exception& error) {
        Complain(std::string("command not carried out: ") + error.what());
    }
}

void Module::Apply(const velmo::FileCommand& command) {
    const auto now = Playback::Clock::now();
    std::visit(velmo::Overloaded{
                   [&](const velmo::OpenFile& open) { Open(open.path); },
                   [&](const velmo::FreeWindow&) {
                       loop_.End();
                       window_->hide();
                   },
                   [&](const velmo::PlayFile&) { Play(); },
                   [&](const velmo::PauseFile&) {
                       playback_.Pause(now);
                       RunTimersForMotion();
                   },
                   [&](const velmo::StopFile&) { Stop(); },
                   [&](const velmo::SeekFile& seek) { Seek(seek.milliseconds); },
               },
               command);
}

void Module::Apply(const SceneChange& change) {
    switch (change.kind) {
        case SceneChange::Kind::kNone:
        case SceneChange::Kind::kSame:
            return;
        case SceneChange::Kind::kShading:
            break;
        case SceneChange::Kind::kNormals:
            ShowPose();
            break;
        case SceneChange::Kind::kLayer:
            ReadLayer(change.layer, change.path);
            break;
        case SceneChange::Kind::kEffect:
            ReadEffect(change.path);
            break;
    }
    window_->requestUpdate();
}

void Module::Open(const std::string& path) {
    loop_.Reports().DropForOpen();
    loading_ = path;
    // Before the old load's descriptor closes: its number may come back for the new load.
    loop_.RemoveWakeSource(loader_.Descriptor());
    loader_.Start(path);
    loop_.AddWakeSource(loader_.Descriptor(), [this] { Loaded(); });
}

void Module::Loaded() {
    loop_.RemoveWakeSource(loader_.Descriptor());
    LoadResult result = loader_.Finish();
    // An answer that holds an image alone is no model, whatever the loader meant by it.
    if (const auto* model = std::get_if<Model>(&result); model && model->meshes.empty()) {
        result = LoadFailure{velmo::ModuleText("в модели нет треугольников")};
    }
    if (auto* failure = std::get_if<LoadFailure>(&result)) {
        std::fprintf(stderr, "Hux: %s: %s\n", loading_.c_str(), failure->reason.c_str());
        loop_.Reports().PushError(failure->reason);
    } else {
        for (const std::string& note : std::get<Model>(result).notes) {
            std::fprintf(stderr, "Hux: %s: %s\n", loading_.c_str(), note.c_str());
        }
        ShowModel(std::move(std::get<Model>(result)));
    }
}

void Module::ShowModel(Model model) {
    if (model.name.empty()) {
        model.name = QFileInfo(QString::fromStdString(loading_)).fileName().toStdString();
    }
    window_->setTitle(WindowTitle(model.name));
    model_ = std::make_shared<const Model>(std::move(model));
    std::optional<std::string> refusal;
    window_->WithContext([&](Renderer& renderer) {
        refusal = renderer.SetModel(model_, scene_.material.smoothing);
    });
    if (refusal) {
        model_.reset();
        window_->hide();
        std::fprintf(stderr, "Hux: %s: %s\n", loading_.c_str(), refusal->c_str());
        loop_.Reports().PushError(*refusal);
        return;
    }
    window_->View().Present(*model_);
    playback_.Open(AnimationLength(*model_), Playback::Clock::now());
    loop_.Reports().PushLength(static_cast<std::int32_t>(playback_.Length()));
    window_->ShowFor(kWindowSize);
    RunTimersForMotion();
}

void Module::ReadLayer(Layer layer, const std::string& path) {
    LayerLoad& load = *layerLoads_[static_cast<std::size_t>(layer)];
    // Before the old load's descriptor closes: its number may come back for the new load.
    loop_.RemoveWakeSource(load.loader.Descriptor());
    if (path.empty()) {
        // An empty path takes the layer away: the file's own images show again.
        load.loader.Abandon();
        window_->WithContext([&](Renderer& renderer) { renderer.ClearLayer(layer); });
        scene_.layers[static_cast<std::size_t>(layer)].clear();
        return;
    }
    load.path = path;
    load.loader.Start(path, Decoding::kImage);
    loop_.AddWakeSource(load.loader.Descriptor(), [this, layer] { LayerRead(layer); });
}

void Module::LayerRead(Layer layer) {
    LayerLoad& load = *layerLoads_[static_cast<std::size_t>(layer)];
    loop_.RemoveWakeSource(load.loader.Descriptor());
    LoadResult result = load.loader.Finish();
    if (const auto* failure = std::get_if<LoadFailure>(&result)) {
        Complain("image " + load.path + " " + failure->reason);
        return;
    }
    const Model& holder = std::get<Model>(result);
    if (holder.images.size() != 1 || !holder.meshes.empty()) {
        Complain("image " + load.path + " came back as something else");
        return;
    }
    bool set = false;
    window_->WithContext(
        [&](Renderer& renderer) { set = renderer.SetLayer(layer, holder.images.front()); });
    if (!set) {
        Complain("image " + load.path + " finds no memory to be shown in");
        return;
    }
    scene_.layers[static_cast<std::size_t>(layer)] = load.path;
    window_->requestUpdate();
}

void Module::ReadEffect(const std::string& path) {
    if (path.empty()) {
        window_->WithContext([](Renderer& renderer) { renderer.ClearEffect(); });
        scene_.effect.clear();
        RunTimersForMotion();
        return;
    }
    auto read = ReadRegularFile(path, kEffectBytes);
    if (const auto* refusal = std::get_if<FileRefusal>(&read)) {
        Complain("effect " + path + ": " + refusal->reason);
        return;
    }
    const std::string source = std::move(std::get<FileBytes>(read).bytes);
    std::optional<std::string> log;
    window_->WithContext([&](Renderer& renderer) { log = renderer.SetEffect(source); });
    if (log) {
        Complain("effect " + path + " does not compile:\n" + *log);
        return;
    }
    scene_.effect = path;
    RunTimersForMotion();
}

void Module::Reveal() {
    if (!window_->isVisible() && model_) {
        window_->ShowFor(kWindowSize);
    }
}

void Module::Play() {
    Reveal();
    playback_.Play(Playback::Clock::now());
    loop_.Reports().DropForResume();
    RunTimersForMotion();
}

void Module::Seek(std::int64_t milliseconds) {
    // Back at the start is where the user looks again at a window closed by hand.
    if (milliseconds == 0) {
        Reveal();
    }
    const bool wasPlaying = playback_.Playing();
    playback_.Seek(milliseconds, Playback::Clock::now());
    if (playback_.Playing() && !wasPlaying) {
        loop_.Reports().DropForResume();
    }
    ShowPose();
    RunTimersForMotion();
}

void Module::Stop() {
    playback_.Stop();
    loop_.Reports().PushPosition(0);
    ShowPose();
    RunTimersForMotion();
}

void Module::ClosedByUser() {
    // The user's stop: rewound, and stopped whatever repeat says, until Play or an open.
    loop_.Reports().DropForResume();
    loop_.Reports().PushClosed();
    Stop();
    driver_.StepNow();
}

void Module::Tick() {
    if (playback_.Advance(Playback::Clock::now())) {
        loop_.Reports().PushPosition(static_cast<std::int32_t>(playback_.Position()));
        loop_.Reports().PushStop();
        RunTimersForMotion();
        driver_.StepNow();
    }
    ShowPose();
}

void Module::ShowPose() {
    if (!model_) {
        return;
    }
    std::size_t frame = 0;
    if (!model_->meshes.empty() && !model_->meshes.front().frames.empty()) {
        const auto last = model_->meshes.front().frames.size() - 1;
        const double at =
            std::floor(static_cast<double>(playback_.Position()) / 1000.0 * model_->frameRate);
        frame = std::min(static_cast<std::size_t>(std::max(at, 0.0)), last);
    }
    window_->WithContext(
        [&](Renderer& renderer) { renderer.SetPose(frame, scene_.material.smoothing); });
    window_->requestUpdate();
}

void Module::RunTimersForMotion() {
    // Nothing runs while the picture is still: the slot watch alone wakes the module.
    if (playback_.Playing() || (window_->Animated() && window_->isVisible())) {
        frames_.start();
    } else {
        frames_.stop();
    }
    if (playback_.Playing()) {
        positions_.start();
    } else {
        positions_.stop();
    }
}

void Module::Complain(const std::string& what) const {
    std::fprintf(stderr, "Hux: %s\n", what.c_str());
}

}  // namespace hux
