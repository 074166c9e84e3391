// Platform-internal: SIGINT and SIGTERM while the window layer runs: the first of them asks the
// program to quit, the second ends it at once.
#pragma once

// Puts our handler for SIGINT and SIGTERM in front of SDL's (call once video has started, which
// installs SDL's). The two signals count together. The first goes on to SDL's handler, which
// turns it into a quit request that the pump reads; a second ends the process at once with
// status 128 + its own number (130 for SIGINT, 143 for SIGTERM), since a frame stuck in a script
// never reaches the pump. Leaves a signal alone when it has no handler function: the default
// already ends the process, and an ignored one stays ignored (a background job of a
// non-interactive shell inherits SIGINT ignored so that Ctrl+C in the terminal spares it).
// Does nothing for a signal whose handler is already ours.
void InstallTerminationSignal();

// Puts back the handlers that InstallTerminationSignal replaced, where ours is still installed.
void RemoveTerminationSignal();
