// Plain start-up message boxes ("CreateWindow Failed." and the like), printed and optionally shown.
#pragma once

// Shows one blocking box with an OK button. The window layer installs one at start-up
// when a real display is present; tests and headless runs have none.
using MessageBoxPresenter = void (*)(const char* caption, const char* text);

// Installs the presenter; null removes it. Returns the previous one.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// Prints `text` on its own line to stdout (flushed), then shows it in a box when a presenter
// is installed. A null caption stands for the system's default caption. Never fails.
void ShowMessageBox(const char* caption, const char* text);
