#pragma once

namespace KxGUI {

// Duration (ms) of the host's window animations: dialog fade-out and the
// floating frame's slide. 0 switches them off (the end is still reported
// from the event loop); tests run with 0.
void SetAnimationDuration(int ms);
int AnimationDuration();

} // namespace KxGUI
