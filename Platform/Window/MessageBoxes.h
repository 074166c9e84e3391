// Blocking message boxes for the engine's start-up failures and failed checks, only on a real display.
#pragma once

// True when a box can be shown: a video driver that draws to a screen (not "offscreen" or
// "dummy") with a display present. Headless runs and tests answer false.
bool CanShowMessageBox();

// Shows one box with an OK button and waits for it; does nothing and returns at once when
// CanShowMessageBox() is false or the box cannot be opened. Matches MessageBoxPresenter, for
// SetMessageBoxPresenter at start-up.
void PresentMessageBox(const char* caption, const char* text);

// Makes the cursor visible, then presents the box as PresentMessageBox does. Returns whether the
// box was shown (false headless or when it could not be opened). Matches AssertPresenter, for
// SetAssertPresenter at start-up.
bool PresentAssertBox(const char* caption, const char* text);
