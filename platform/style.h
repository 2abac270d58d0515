#pragma once

namespace velmora::platform {

// Sets the look every window of the program is drawn in: Qt's Fusion style,
// on every desktop. The windows paint their own dark grey and white text; the
// style Qt would take on Windows draws the results' tab captions in that
// white on a white tab. Called once at start-up, before the first widget.
void ChooseStyle();

} // namespace velmora::platform
