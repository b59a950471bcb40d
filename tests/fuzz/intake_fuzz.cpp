// Fuzzes the status intake under the toolbar form on arbitrary slot contents and prior states:
// whatever a module writes, the toolbar takes only its own messages, changes only what a report
// names, and fails only with the error texts it defines.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Tbx/shortened_text.h"
#include "Tbx/slider_math.h"
#include "Tbx/status_intake.h"
#include "base/error.h"
#include "channel/fields.h"
#include "channel/messages.h"
#include "fuzz_slot.h"

namespace {

using velmo::fuzz::Check;

// Records what the intake did to the controls.
class RecordingControls final : public velmo::IntakeControls {
  public:
    void EnablePlayAndStop() override { ++enabled; }
    void DisablePlayAndStop() override { ++disabled; }
    void SetSeekThumbLeft(int left) override { thumbLeft = left; }
    void MediaReported() override { ++reported; }

    int enabled = 0;
    int disabled = 0;
    int reported = 0;
    std::optional<int> thumbLeft;
};

struct Outcome {
    velmo::ToolbarState state;
    RecordingControls controls;
    std::optional<std::string> error;
};

Outcome Run(velmo::ToolbarState state, const std::string& message) {
    Outcome outcome;
    try {
        velmo::ReadStatus(state, velmo::fuzz::Slot().Store(), outcome.controls, message);
    } catch (const velmo::Error& error) {
        outcome.error = error.what();
    }
    outcome.state = std::move(state);
    return outcome;
}

bool SameUserState(const velmo::ToolbarState& a, const velmo::ToolbarState& b) {
    return a.MediaLength == b.MediaLength && a.PlayState == b.PlayState &&
           a.RepeatOn == b.RepeatOn && a.Muted == b.Muted && a.ModuleTag == b.ModuleTag &&
           a.SeekDragging == b.SeekDragging && a.ActiveMode == b.ActiveMode &&
           a.RequestedMode == b.RequestedMode;
}

void CheckUntouched(const Outcome& outcome, const velmo::ToolbarState& before) {
    Check(SameUserState(outcome.state, before), "a message not taken changed the state");
    Check(outcome.controls.enabled == 0 && outcome.controls.disabled == 0 &&
              outcome.controls.reported == 0 && !outcome.controls.thumbLeft,
          "a message not taken touched the controls");
}

// As what() carries it: a C string, ending at a NUL that only a message argument can hold.
std::string AsCarried(const std::string& text) {
    return text.c_str();
}

// A report for the toolbar: taken, then applied field by field; slotLeft is what the take must
// leave in the slot (another writer's text, not the report).
void CheckTaken(const Outcome& outcome, const velmo::ToolbarState& before,
                const velmo::MessageFields& fields, const std::string& slotAfter,
                const std::string& slotLeft) {
    const velmo::ToolbarState& after = outcome.state;
    Check(after.MsgObject == fields.object && after.MsgProperty == fields.property &&
              after.MsgValue == fields.value,
          "the parse fields differ from the message's fields");

    const bool file = fields.object == "File";
    const bool stop = file && fields.property == "State" && fields.value == "Stop";
    const std::string rewind = velmo::PositionMessage(before.ModuleTag, 0);
    Check(slotAfter == (stop && before.RepeatOn ? rewind : slotLeft),
          "the slot after a taken report holds something else");

    const auto value = velmo::ParseInt32(fields.value);
    const bool length = file && fields.property == "Length";
    const bool position = file && fields.property == "Position" && !before.SeekDragging;
    const bool failing = (length || position) && !value;
    const bool fileError = file && fields.property == velmo::kFileErrorProperty;
    const std::string shown = velmo::Shortened(fields.value);
    const std::optional<std::string> expected =
        fileError ? std::optional(AsCarried(shown))
        : failing ? std::optional(AsCarried(velmo::FillName(velmo::kNotAnInteger, shown)))
                  : std::nullopt;
    Check(outcome.error == expected,
          "the intake failed otherwise than with the not-an-integer or the module's text, or not "
          "when due");

    Check(after.MediaLength == (length && value ? *value
                                : fileError     ? 0
                                                : before.MediaLength),
          "the length changed otherwise than by a length or an error report");
    Check(outcome.controls.enabled == (length && value ? 1 : 0) &&
              outcome.controls.reported == outcome.controls.enabled,
          "play and stop were enabled otherwise than by one length report");
    Check(outcome.controls.disabled == (fileError ? 1 : 0),
          "play and stop were disabled otherwise than by one error report");

    // An error and an end without repeat put the thumb back at the start.
    const bool rewinds = fileError || (stop && !before.RepeatOn);
    if (rewinds) {
        Check(outcome.controls.thumbLeft == velmo::kSeekTrack.min,
              "an error or an end without repeat left the seek thumb off the start");
    }
    const bool moves = position && value && before.MediaLength != 0;
    Check(outcome.controls.thumbLeft.has_value() == (moves || rewinds),
          "the seek thumb moved otherwise than by a position, error or end report");
    if (moves) {
        const int left = *outcome.controls.thumbLeft;
        Check(left >= -32768 && left <= 32767, "the seek thumb left the window's coordinates");
        if (*value >= 0 && *value <= before.MediaLength) {
            Check(left >= velmo::kSeekTrack.min && left <= velmo::kSeekTrack.max,
                  "a position inside the length put the thumb off its track");
        }
    }

    const velmo::PlayState played = fileError ? velmo::psStopped
                                    : stop ? (before.RepeatOn ? velmo::psPlaying : velmo::psStopped)
                                           : before.PlayState;
    Check(after.PlayState == played,
          "the play state changed otherwise than by a stop or an error report");
    Check(after.RepeatOn == before.RepeatOn && after.Muted == before.Muted &&
              after.ModuleTag == before.ModuleTag && after.ActiveMode == before.ActiveMode,
          "a report changed state that no report names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    velmo::ToolbarState before;
    before.RepeatOn = input.ConsumeBool();
    before.SeekDragging = input.ConsumeBool();
    const bool asArgument = input.ConsumeBool();
    before.PlayState = static_cast<velmo::PlayState>(input.ConsumeIntegralInRange(0, 2));
    before.ModuleTag = input.ConsumeBool() ? "Zyn" : "Kvo";
    before.MediaLength = input.ConsumeIntegral<std::int32_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const velmo::fuzz::FuzzSlot& slot = velmo::fuzz::Slot();
    velmo::MailboxStore& store = velmo::fuzz::Slot().Store();
    // Passed as an argument, the message is the one the slot holds, as when the toolbar read it
    // itself. One that no slot can hold (a NUL) comes while another writer's text is there, and
    // the take must leave that text alone.
    const std::string message = asArgument ? text : std::string();
    const bool slotHoldsOther = asArgument && text.find('\0') != std::string::npos;
    const std::string other = "Zyn.Object.Light:1;";
    slot.PutRaw(slotHoldsOther ? other : text);

    const Outcome outcome = Run(before, message);
    if (!asArgument && text.find('\0') != std::string::npos) {
        Check(outcome.error == velmo::FillName(velmo::kInvalidDataType, "coma"),
              "a slot holding a NUL was not refused as invalid data");
        CheckUntouched(outcome, before);
        return 0;
    }
    const std::string slotAfter = store.Read("<missing>");
    const velmo::MessageFields fields = velmo::SplitMessage(text);
    if (text.empty() || fields.target != velmo::kTagToolbar) {
        Check(!outcome.error, "a message not taken raised an error");
        Check(asArgument || slotAfter == text, "a message for someone else was not left in place");
        CheckUntouched(outcome, before);
        return 0;
    }
    CheckTaken(outcome, before, fields, slotAfter, slotHoldsOther ? other : std::string());
    return 0;
}
