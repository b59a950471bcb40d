// The module switch, run by the control timer when an open asked for another mode, and the
// watch on the module that the toolbar started.
#include <thread>

#include "Tbx/error_sink.h"
#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/error.h"
#include "platform/module_start.h"

namespace velmo {

namespace {

// The longest the switch keeps the event loop waiting at a time.
constexpr std::chrono::milliseconds kSwitchSlice{50};

}  // namespace

void TfTbx::SwitchModule() {
    if (!switch_.Waiting()) {
        if (state_.RequestedMode != mm3D) {
            // Before the release: a colour repeat into the slot the old module has just emptied
            // would hold the switch up.
            HideToolWindows();
        }
        switch_.Begin({state_.ActiveMode, state_.RequestedMode, state_.ModuleTag, state_.FilePath,
                       state_.AppDir});
        // Nothing the user does may write over the release message while the old module has
        // not taken it; the window still paints and moves.
        HoldInput();
    }
    // A module that answers at once is waited for within this tick; a slow one across ticks, so
    // that the toolbar keeps painting and moving.
    const auto sliceEnd = Clock::now() + kSwitchSlice;
    bool done = switch_.Continue();
    while (!done && Clock::now() < sliceEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        done = switch_.Continue();
    }
    if (!done) {
        return;
    }
    inputHold_->Release();
    state_.ActiveMode = state_.RequestedMode;
    ArrangeForMode(state_.ActiveMode);
}

QList<QWidget*> TfTbx::MadeToolWindows() const {
    QList<QWidget*> made;
    for (ToolWindow* window : {toolWindows_.visual.made(), toolWindows_.texture.made(),
                               toolWindows_.fx.made(), toolWindows_.env.made()}) {
        if (window != nullptr) {
            made.append(window);
        }
    }
    return made;
}

void TfTbx::HideToolWindows() {
    // They speak to the 3D module only; hidden, their timers rest and write nothing.
    for (QWidget* window : MadeToolWindows()) {
        window->hide();
    }
}

void TfTbx::HoldInput() {
    const QList<QWidget*> toolWindows = MadeToolWindows();
    QSet<QWidget*> windows(toolWindows.begin(), toolWindows.end());
    windows.insert(this);
    inputHold_->Engage(windows, {imgBackground_, lbExit_, lbMinimize_});
}

void TfTbx::WatchModule() {
    if (watchingModule_ && !module_.Running()) {
        watchingModule_ = false;
        module_ = {};
        state_.PlayState = psStopped;
        state_.RequestedMode = mmNone;
        state_.ActiveMode = mmNone;
    }
}

void TfTbx::Started(const ModuleStart& start) {
    module_ = start.process;
    if (!start.failure.empty()) {
        ReportError(QString::fromStdString(start.failure));
    }
}

void TfTbx::Write(const std::string& text) {
    store_->Write(text);
}

bool TfTbx::WriteIntoEmptySlot(const std::string& text) {
    return velmo::WriteIntoEmptySlot(*store_, text);
}

bool TfTbx::OldModuleRunning() {
    return module_.Running();
}

void TfTbx::Start(const std::string& path, const std::string& workingDirectory) {
    // From now on its end is noticed; one that did not start ends at once.
    watchingModule_ = true;
    Started(StartModuleIn(path, workingDirectory));
}

void TfTbx::ReleaseOverdue(std::string_view tag) {
    // The user may open again, which starts the switch over.
    inputHold_->Free(lbOpen_);
    ReportError(QString::fromStdString(FillName(kReleaseOverdue, tag)));
}

SwitchHost::Clock::time_point TfTbx::Now() {
    return Clock::now();
}

void TfTbx::ArrangeForMode(ModuleMode mode) {
    for (GlyphLabel* label : {lbPlay_, lbStop_, lbVolume_, lbLast_, lbNext_, lbSave_, lbRepeat_}) {
        label->setEnabled(false);
    }
    lbFilename_->hide();
    imgFileName_->hide();
    imgSlider_->setEnabled(false);
    imgVolume_->setEnabled(false);
    lbVolume_->show();
    lbRepeat_->show();
    const std::initializer_list<QWidget*> strip = {img3D_, lbVisual_, lbTexture_, lbFX_, lbEnv_};
    for (QWidget* control : strip) {
        control->hide();
    }
    imgSlider_->hide();

    if (mode == mmVideo || mode == mmAudio || mode == mm3D) {
        lbPlay_->setEnabled(true);
        if (state_.PlayState == psPlaying) {
            lbPlay_->setText(QStringLiteral(";"));
        }
        lbStop_->setEnabled(true);
        lbVolume_->setEnabled(true);
    }
    if (mode == mmAudio) {
        imgFileName_->show();
        lbFilename_->show();
    }
    if (mode == mmVideo || mode == mmAudio) {
        imgSlider_->setEnabled(true);
        imgVolume_->setEnabled(true);
        imgVolume_->setToolTip(tr("Громкость"));
        lbRepeat_->setEnabled(true);
        imgSlider_->show();
    }
    if (mode != mm3D) {
        HideToolWindows();
    }
    if (mode == mm3D) {
        imgVolume_->setEnabled(true);
        imgVolume_->setToolTip(tr("Приближение"));
        lbVolume_->hide();
        for (QWidget* control : strip) {
            control->show();
        }
    }
    UpdateShape();
}

}  // namespace velmo
