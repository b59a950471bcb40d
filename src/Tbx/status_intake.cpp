#include "Tbx/status_intake.h"

#include "Tbx/shortened_text.h"
#include "Tbx/slider_math.h"
#include "base/error.h"
#include "channel/fields.h"
#include "channel/messages.h"
#include "channel/toolbar_link.h"

namespace velmo {

namespace {

std::int32_t IntegerValue(const std::string& text) {
    const auto value = ParseInt32(text);
    if (!value) {
        throw Error(FillName(kNotAnInteger, Shortened(text)));
    }
    return *value;
}

// Stopped, with the thumb at the start where the module now stands.
void ShowStopped(ToolbarState& state, IntakeControls& controls) {
    state.PlayState = psStopped;
    controls.SetSeekThumbLeft(kSeekTrack.min);
}

}  // namespace

void ReadStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls,
                const std::string& message) {
    // Nearly every tick finds the slot empty or holding a module's command: a plain read, kept
    // out of the writers' lock; only a report is read again under the lock, where it is taken.
    state.MsgBuffer = message.empty() ? store.Read("") : message;
    if (state.MsgBuffer.empty()) {
        return;
    }
    const std::string handled = state.MsgBuffer;
    state.MsgTarget = CutField(state.MsgBuffer, '.');
    if (state.MsgTarget != kTagToolbar) {
        return;
    }
    // A module may have written a newer message since the read; that one must survive.
    ToolbarLink(store).Take(handled);
    state.MsgObject = CutField(state.MsgBuffer, '.');
    state.MsgProperty = CutField(state.MsgBuffer, ':');
    state.MsgValue = CutField(state.MsgBuffer, ';');
    ExecuteStatus(state, store, controls);
}

void ExecuteStatus(ToolbarState& state, MailboxStore& store, IntakeControls& controls) {
    if (state.MsgObject == kWindowObject && state.MsgProperty == kClosedProperty) {
        TakeWindowClosed(state, controls);
        return;
    }
    if (state.MsgObject != "File") {
        return;
    }
    if (state.MsgProperty == "Length") {
        state.MediaLength = IntegerValue(state.MsgValue);
        controls.EnablePlayAndStop();
        controls.MediaReported();
    }
    if (state.MsgProperty == "Position" && !state.SeekDragging) {
        const std::int32_t position = IntegerValue(state.MsgValue);
        if (const auto left = SeekThumbLeftFromPosition(position, state.MediaLength)) {
            controls.SetSeekThumbLeft(*left);
        }
    }
    if (state.MsgProperty == kFileErrorProperty) {
        state.PlayState = psStopped;
        // Nothing is loaded: no length, nothing to play, and position reports wait for a length.
        state.MediaLength = 0;
        controls.DisablePlayAndStop();
        controls.SetSeekThumbLeft(kSeekTrack.min);
        const std::string text = Shortened(state.MsgValue);
        controls.FileFailed();
        throw Error(text);
    }
    if (state.MsgProperty == "State" && state.MsgValue == "Stop") {
        if (state.RepeatOn) {
            store.Write(PositionMessage(state.ModuleTag, 0));
            state.PlayState = psPlaying;
        } else {
            ShowStopped(state, controls);
        }
        controls.PlaybackEnded();
    }
}

void TakeWindowClosed(ToolbarState& state, IntakeControls& controls) {
    ShowStopped(state, controls);
}

}  // namespace velmo
