// The mouse cursor's display counter.
#pragma once

// Raises (show) or lowers (hide) the display counter, which starts at 0; the cursor is visible
// while the counter is 0 or more. Works before any window exists: the counter is applied when the
// video system starts. Returns the new counter. Safe from any thread.
int ShowCursor(bool show);
