// The 3D module: takes its messages from the mailbox, loads models off its thread, applies the
// scene commands to its window and reports length, position and the end of an animation.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

#include "channel/mailbox_store.h"
#include "channel/module_command.h"
#include "channel/module_link.h"
#include "model_loader.h"
#include "playback.h"
#include "qt_module_loop.h"
#include "runtime/module_loop.h"
#include "scene.h"
#include "window.h"

namespace hux {

class Module : public QObject {
    Q_OBJECT

  public:
    Module(velmo::MailboxStore& store, LoaderSettings loader);
    ~Module() override;

    ViewerWindow& Window() { return *window_; }
    const Scene& Shown() const { return scene_; }

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    // The toolbar released the module, or a stop signal ended it.
    void freed();
    // NOLINTEND(readability-identifier-naming)

  private:
    void Take(const velmo::TakenMessage& message);
    void Apply(const velmo::FileCommand& command);
    void Apply(const SceneChange& change);
    void Open(const std::string& path);
    void Loaded();
    void ShowModel(Model model);
    void ReadLayer(Layer layer, const std::string& path);
    void LayerRead(Layer layer);
    void ReadEffect(const std::string& path);
    // Shows the window again after the user closed it.
    void Reveal();
    void Play();
    void Seek(std::int64_t milliseconds);
    void Stop();
    void ClosedByUser();
    void Tick();
    void ShowPose();
    void RunTimersForMotion();
    void Complain(const std::string& what) const;

    // Images for the layers are decoded by loader processes too, one at a time per layer.
    struct LayerLoad {
        explicit LayerLoad(const LoaderSettings& settings) : loader(settings) {}
        ModelLoader loader;
        std::string path;
    };

    velmo::ModuleLoop loop_;
    ModelLoader loader_;
    std::array<std::unique_ptr<LayerLoad>, kLayerCount> layerLoads_;
    std::string loading_;
    Scene scene_;
    Playback playback_;
    std::shared_ptr<const Model> model_;
    QElapsedTimer clock_;
    std::unique_ptr<ViewerWindow> window_;
    QTimer frames_;
    QTimer positions_;
    // Last: its first step may come as soon as Qt's event loop runs.
    velmo::QtModuleLoop driver_;
};

}  // namespace hux
