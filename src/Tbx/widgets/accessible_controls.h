// What screen readers are told about the skin's controls: glyph labels are buttons named by
// their accessible name or else their hint, thumbs are sliders whose value is the place on
// their track in percent. Qt's accessibility asks these from the program's start on.
#pragma once

class QWidget;

namespace velmo {

// A glyph label that is shown text rather than a button.
void MarkAsText(QWidget* label);

// A glyph button that is on or off; tells a listening reader when the state changes.
void SetChecked(QWidget* button, bool checked);

// The left edges a thumb travels between, for its value.
void SetTrack(QWidget* thumb, int min, int max);

// Tells a listening reader that the thumb's value may have changed.
void NotifyValueChanged(QWidget* thumb);

}  // namespace velmo
