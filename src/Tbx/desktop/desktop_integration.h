// Everything the toolbar offers beyond the mouse: keys, wheel, drops, the desktop's media
// controls and screen readers; each ends in the handler of the mouse action it stands for.
#pragma once

namespace velmo {

class TfTbx;

// Attaches them to the toolbar (as its children), following it on every control tick.
void SetUpDesktopIntegration(TfTbx& toolbar);

}  // namespace velmo
