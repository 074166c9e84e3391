// Platform-internal: whether a message box may be shown, as a plain decision.
#pragma once

// True when `videoDriver` (SDL's driver name, or null when not yet known) draws on a screen and
// `displayCount` displays are present: never for "offscreen" or "dummy", never without a display.
bool VideoDriverShowsBoxes(const char* videoDriver, int displayCount);
