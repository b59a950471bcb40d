// The toolbar form: its controls, its state and its handlers.
#pragma once

#include <QWidget>
#include <memory>

#include "Tbx/dialogs/repeat_turns.h"
#include "Tbx/module_host/frame_file.h"
#include "Tbx/module_host/module_host.h"
#include "Tbx/module_host/module_launcher.h"
#include "Tbx/play_queue.h"
#include "Tbx/state/toolbar_state.h"
#include "Tbx/status_intake.h"
#include "Tbx/widgets/made_on_first_use.h"
#include "Tbx/widgets/open_dialog.h"
#include "channel/mailbox_store.h"
#include "platform/wave_out.h"

class QTimer;

namespace velmo {

class GlyphLabel;
class InputHold;
struct LabelSpec;
class SkinImage;
class ToolWindow;

// The four tool windows that the 3D dialog buttons show, each built when first shown.
struct ToolWindows {
    MadeOnFirstUse<ToolWindow> visual;
    MadeOnFirstUse<ToolWindow> texture;
    MadeOnFirstUse<ToolWindow> fx;
    MadeOnFirstUse<ToolWindow> env;
};

class TfTbx : public QWidget, private IntakeControls, private ModuleHostForm {
    Q_OBJECT

  public:
    explicit TfTbx(std::unique_ptr<WaveOut> waveOut);
    ~TfTbx() override;

    void SetToolWindows(const ToolWindows& windows) { toolWindows_ = windows; }

    ToolbarState& State() { return state_; }
    // False for most controls while a module switch waits: nothing may write over the old
    // module's release. Exit and minimise stay free, as their glyphs do.
    bool TakesInput(const QWidget* control) const;
    InputHold& Hold() { return *inputHold_; }
    MailboxStore& Store() { return *store_; }
    // The line in which the colour dialogs' repeats take turns at this toolbar's slot; the
    // dialogs handed it must end before the toolbar.
    RepeatTurns& Turns() { return turns_; }

    // Status intake.
    void ReadReg(const std::string& message = {});
    void Execute();

    // Control timer.
    void tmControlTimer();

    // Buttons.
    void lbPlayClick();
    void lbStopClick();
    void lbRepeatClick();
    void lbVolumeClick();
    void lbOpenClick();
    void lbExitClick();
    void lbMinimizeClick();
    void lbVisualClick();
    void lbTextureClick();
    void lbFXClick();
    void lbEnvClick();
    // The skip, save and options buttons do nothing yet.
    void lbLastClick() {}
    void lbNextClick() {}
    void lbSaveClick() {}
    void lbOptionsClick() {}

    // The open dialog's close check: routes the confirmed file to its module.
    void odOpenCanClose(const QString& chosenPath);

    // The play queue, the toolbar's own addition: every open (the dialog, a drop, the command
    // line, the desktop) brings one file or several, which replace the queue when one of them
    // opens; those no module takes are left out. The first opens through odOpenCanClose, one
    // that is refused is reported and the next tried. When none routes, the first goes to
    // odOpenCanClose alone, which only notes its path. False when none opened.
    bool OpenFiles(const QStringList& paths);
    // The next or previous file of the queue, opened as any file; false at either end.
    bool NextFile();
    bool PreviousFile();
    const PlayQueue& Queue() const { return queue_; }

    // Thumbs.
    void imgSliderMouseDown();
    void imgSliderMouseMove(const QPoint& cursorOnScreen);
    void imgSliderMouseUp();
    void imgVolumeMouseDown();
    void imgVolumeMouseMove(const QPoint& cursorOnScreen);
    void imgVolumeMouseUp();

    // Window dragging.
    void imgBackgroundMouseDown();
    void imgBackgroundMouseUp();
    void imgBackgroundMouseMove(const QPoint& cursorOnScreen);
    void Drag(const QPoint& cursorOnScreen);

    OpenDialog* odOpen() { return odOpen_.Get(); }

  private:
    void FormCreate();
    void ModuleExecute(const std::string& fileName);
    void CreateControls();
    void ConnectHandlers();
    void ConnectHover(GlyphLabel* label, const LabelSpec& definition);

    // The form's part of a module switch and the layout of each mode.
    void SwitchBegins(ModuleMode entering) override;
    void SwitchDone() override;
    void ReleaseOverdue() override;
    void ArrangeForMode(ModuleMode mode);
    void ShowPlayState();
    void HoldInput();
    void HideToolWindows();
    // The tool windows made so far; one never opened does not exist yet.
    QList<QWidget*> MadeToolWindows() const;

    // Shapes the window to the non-black pixels of the skin images that show.
    void UpdateShape();
    // Centred on the screen the first time; where the user left it after that.
    void PlaceOnScreen();
    // The toolbar's frame on the desktop, as the modules' environment carries it, and the file
    // that keeps it current, written afresh for the module about to start.
    ExtraEnvironment FrameHint();

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void EnablePlayAndStop() override;
    void DisablePlayAndStop() override;
    void SetSeekThumbLeft(int left) override;
    void MediaReported() override;
    void PlaybackEnded() override;
    void FileFailed() override;
    // Opens file and, while it is refused, the files after it, each refusal reported; queue is
    // the queue file belongs to, which becomes the toolbar's once one opens.
    bool OpenFromQueue(PlayQueue queue, std::optional<std::string> file);
    void SetThumbLeft(SkinImage* thumb, int left);

    // Every wave volume word goes out here; the first one reaches the sound server.
    void SetWaveVolume(std::uint32_t word);
    // The word the modules' sound should have now: the thumb's, or 0 while muted.
    std::uint32_t HeardVolume() const;
    // A toggle made without the mouse over its button shows its new resting colour at once, as
    // the mouse leaving it would after a click.
    void ShowRestingColor(GlyphLabel* button);

    GlyphLabel* Label(const char* name) const;

    ToolbarState state_;
    std::unique_ptr<MailboxStore> store_;
    std::unique_ptr<WaveOut> waveOut_;
    ToolWindows toolWindows_;
    RepeatTurns turns_;

    SkinImage* imgBackground_ = nullptr;
    SkinImage* imgFileName_ = nullptr;
    SkinImage* imgSlider_ = nullptr;
    SkinImage* imgVolume_ = nullptr;
    SkinImage* img3D_ = nullptr;
    GlyphLabel* lbPlay_ = nullptr;
    GlyphLabel* lbStop_ = nullptr;
    GlyphLabel* lbLast_ = nullptr;
    GlyphLabel* lbNext_ = nullptr;
    GlyphLabel* lbOpen_ = nullptr;
    GlyphLabel* lbExit_ = nullptr;
    GlyphLabel* lbMinimize_ = nullptr;
    GlyphLabel* lbMaximize_ = nullptr;
    GlyphLabel* lbOptions_ = nullptr;
    GlyphLabel* lbSave_ = nullptr;
    GlyphLabel* lbRepeat_ = nullptr;
    GlyphLabel* lbVolume_ = nullptr;
    GlyphLabel* lbFilename_ = nullptr;
    GlyphLabel* lbVisual_ = nullptr;
    GlyphLabel* lbFX_ = nullptr;
    GlyphLabel* lbTexture_ = nullptr;
    GlyphLabel* lbEnv_ = nullptr;
    MadeOnFirstUse<OpenDialog> odOpen_;
    QTimer* tmControl_ = nullptr;
    // Where the toolbar stands now, for modules that place their windows after a drag.
    ToolbarFrameFile frameFile_{[this] { return frameGeometry(); }};
    // Every module started learns where the toolbar stands, to open its window beside it.
    PlatformModuleLauncher launcher_{[this] { return FrameHint(); }};
    std::unique_ptr<ModuleHost> modules_;
    PlayQueue queue_;
    InputHold* inputHold_ = nullptr;
    bool placed_ = false;
    bool volumeGiven_ = false;
};

}  // namespace velmo
