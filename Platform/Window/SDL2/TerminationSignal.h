// Platform-internal: SIGTERM while the window layer runs: the first asks the program to quit,
// the second ends it at once.
#pragma once

// Puts our SIGTERM handler in front of SDL's (call once video has started, which installs
// SDL's). The first SIGTERM goes on to SDL's handler, which turns it into a quit request that
// the pump reads; a second ends the process at once with status 128 + SIGTERM, since a frame
// stuck in a script never reaches the pump. Does nothing when SIGTERM has no handler function
// (the default already ends the process, an ignored signal stays ignored) or ours is in place.
void InstallTerminationSignal();

// Puts back the handler that InstallTerminationSignal replaced, if ours is still installed.
void RemoveTerminationSignal();
