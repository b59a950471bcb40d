// The toolbar's controls as keys, the wheel, drops and the desktop's media controls reach them:
// each action is the mouse action it stands for, and does nothing where that control is off.
#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>

#include "Tbx/slider_math.h"
#include "Tbx/state/toolbar_state.h"

class QWidget;

namespace velmo {

class GlyphLabel;
class SkinImage;
class TfTbx;

class ToolbarRemote {
  public:
    explicit ToolbarRemote(TfTbx& toolbar);

    // Whether a glyph button (by its form name) is enabled and showing, as the mouse needs it.
    bool CanClick(const char* button) const;
    // Clicks it as the mouse does; false where it cannot be clicked.
    bool Click(const char* button);
    // CanClick for the play button, without a look-up by name.
    bool CanPlay() const;

    bool CanSeek() const;
    bool CanChangeVolume() const;

    // The seek thumb stepped by 5 % of its travel per step: a press, a move and the release.
    bool StepSeek(int steps);
    // The seek thumb dragged to where position (milliseconds) stands in the length.
    bool SeekTo(std::int64_t position);
    // The volume (zoom) thumb dragged 4 pixels per step, or to a fraction of its travel.
    bool StepVolume(int steps);
    bool SetVolumeFraction(double fraction);

    // Local files handed over as if confirmed together in the open dialog; false when none
    // opened (no module takes them, or each was refused).
    bool Open(const QStringList& localPaths);
    // The play queue's next and previous file, where the open button could be clicked; false
    // at either end of the queue or where it cannot.
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool NextFile();
    bool PreviousFile();

    const ToolbarState& State() const;
    // The position the seek thumb stands for, in milliseconds; the volume thumb's fraction.
    std::int64_t Position() const;
    double VolumeFraction() const;
    // The name of the file last routed to a module, empty before the first.
    QString FileName() const;

  private:
    GlyphLabel* Button(const char* name) const;
    // Enabled, showing and not held back by a module switch, as the mouse needs it.
    bool Usable(const QWidget* control) const;
    QPoint CursorFor(const SkinImage* thumb, int left, ThumbTrack track) const;
    void DragSeekThumb(int left);
    void DragVolumeThumb(int left);

    TfTbx& toolbar_;
    GlyphLabel* play_;
    GlyphLabel* open_;
    SkinImage* seek_;
    SkinImage* volume_;
};

}  // namespace velmo
