// Platform-internal: applies the cursor display counter once the video system runs.
#pragma once

// Shows or hides SDL's cursor to match the counter of ShowCursor; does nothing while video is down.
void ApplyCursorVisibility();
