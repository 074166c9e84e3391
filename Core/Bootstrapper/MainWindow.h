// The main window: its creation, its window procedure and the three messages that drive it.
#pragma once

#include <string>

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// The one top-level window. Publishes its handle and client size in the root database and
// turns activation, size and mouse window messages into engine messages.
class MainWindow {
 public:
  // Adds root "WindowWidth" (1280) and "WindowHeight" (720), hides the cursor and becomes the
  // process-wide main window. The root database and the bus must exist.
  explicit MainWindow(HINSTANCE instance);
  // Leaves the window itself alone (it is destroyed before the loop ends).
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Registers the class, creates the window hidden, adds root "MainWindowHandle" and listens for
  // "MinimizeWindow", "ExitGameMSG" and "ShowWindow". False, after the box "RegisterClass
  // Failed." or "CreateWindow Failed.", when the window cannot be made.
  bool Create();

  // The window procedure; every message it handles returns 0.
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND GetWindow() const { return hWnd_; }
  bool IsActive() const { return bActive_; }

 private:
  void OnActivate(WPARAM wParam);
  void OnSize(WPARAM wParam, LPARAM lParam);
  void PublishClientSize();
  void ForwardMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The instance the window was made for; SDL needs none, but the window keeps what it was given.
  [[maybe_unused]] HINSTANCE hInstance_;
  HWND hWnd_ = nullptr;
  unsigned uWidth_ = 1280;
  unsigned uHeight_ = 720;
  std::string sTitle_ = "Quellrun";
  bool bActive_ = true;
};

// The process-wide main window (null before its construction and after its destruction).
MainWindow* GetMainWindow();

// The registered window procedure: passes everything to the main window.
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
