// The main window: creation, the window procedure's rules and the window listeners.
#include "Core/Bootstrapper/MainWindow.h"

#include "Core/Assert.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/ListenerTable.h"
#include "Core/MessageBox.h"
#include "Core/MessageHandler.h"
#include "Input/MouseInputFunction.h"
#include "Platform/Window/Cursor.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/Window.h"

namespace {

MainWindow* gMainWindow = nullptr;

constexpr const char* kWindowClassName = "D3DWndClassName";

void OnMinimizeWindow(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (gMainWindow != nullptr) ShowWindow(gMainWindow->GetWindow(), SW_MINIMIZE);
}

void OnExitGame(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (gMainWindow != nullptr) DestroyWindow(gMainWindow->GetWindow());
  PostQuitMessage(0);
}

void OnShowWindow(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (gMainWindow != nullptr) ShowWindow(gMainWindow->GetWindow(), SW_SHOW);
}

// clang-format off
// Never removed: they go with the bus.
constexpr auto kListeners = MakeListenerTable("Window", {
    {msg::MinimizeWindow, &OnMinimizeWindow},
    {msg::ExitGameMSG, &OnExitGame},
    {msg::ShowWindow, &OnShowWindow},
});
// clang-format on

// Whether an activation that finds the window minimised starts the menu theme: in every level
// once one is current, except the splash and loading screens, which are passed through without a
// song. Unlike the other systems' screen checks, the title screen is not excepted: it is a menu,
// where the menus' theme fits.
bool MinimisedActivationStartsMenuTheme() {
  DataHandle<std::string> current = levels::CurrentLevelEntry();
  if (!current.IsValid() || current->empty()) return false;
  return !levels::IsScreenLevel(*current) || *current == levels::kLevelTitleScreen;
}

}  // namespace

MainWindow* GetMainWindow() { return gMainWindow; }

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gMainWindow == nullptr) return DefWindowProc(window, message, wParam, lParam);
  return gMainWindow->WindowProc(window, message, wParam, lParam);
}

MainWindow::MainWindow(HINSTANCE instance) : hInstance_(instance) {
  gMainWindow = this;
  Root().Add<unsigned>(uWidth_, "WindowWidth");
  Root().Add<unsigned>(uHeight_, "WindowHeight");
  ShowCursor(false);
}

MainWindow::~MainWindow() {
  if (gMainWindow == this) gMainWindow = nullptr;
}

bool MainWindow::Create() {
  if (!RegisterWindowClass(WindowClass{kWindowClassName, &MainWindowProc})) {
    ShowMessageBox(nullptr, "RegisterClass Failed.");
    return false;
  }
  hWnd_ = CreateWindow(kWindowClassName, sTitle_.c_str(), static_cast<int>(uWidth_), static_cast<int>(uHeight_));
  if (hWnd_ == nullptr) {
    ShowMessageBox(nullptr, "CreateWindow Failed.");
    return false;
  }
  Root().Add<HWND>(hWnd_, "MainWindowHandle");
  AddListenerTable<kListeners>(Messages());
  return true;
}

void MainWindow::PublishClientSize() {
  DataHandle<unsigned> width = Root().GetHandle<unsigned>(KeyId(KEY_WindowWidth));
  DataHandle<unsigned> height = Root().GetHandle<unsigned>(KeyId(KEY_WindowHeight));
  if (width.IsValid()) *width = uWidth_;
  if (height.IsValid()) *height = uHeight_;
  Messages().PostMessage(msg::SetClientWindow, uWidth_, uHeight_);
}

void MainWindow::OnActivate(WPARAM wParam) {
  MessageHandler& messages = Messages();
  if (LOWORD(wParam) == WA_INACTIVE) {
    if (!bActive_) return;
    const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
    if (paused.IsValid()) *paused = false;
    messages.PostMessage(msg::TogglePauseMsg);
    messages.PostMessage(msg::WindowDeactivated);
    bActive_ = false;
    messages.PostMessage(msg::PauseAudio);
    return;
  }
  if (bActive_) messages.SendImmediate(msg::UnpauseMusic);
  if (HIWORD(wParam) != 0) {
    bActive_ = false;
    if (MinimisedActivationStartsMenuTheme()) messages.SendImmediate(msg::PlaySong, "MenuTheme", 1.0);
  } else if (!bActive_) {
    ShowWindow(hWnd_, SW_RESTORE);
    messages.PostMessage(msg::WindowActivated);
    bActive_ = true;
  }
  PublishClientSize();
  messages.PostMessage(msg::OnResize);
}

void MainWindow::OnSize(WPARAM wParam, LPARAM lParam) {
  MessageHandler& messages = Messages();
  // A minimised window reports 0 x 0; receivers guard their own divisions and buffers.
  uWidth_ = LOWORD(static_cast<WPARAM>(lParam));
  uHeight_ = HIWORD(static_cast<WPARAM>(lParam));
  PublishClientSize();
  if (bActive_) messages.PostMessage(msg::OnResize);
  if (wParam == SIZE_MINIMIZED) {
    messages.PostMessage(msg::PauseAudio);
  } else if (wParam == SIZE_RESTORED) {
    messages.SendImmediate(msg::UnpauseMusic);
  } else if (wParam != SIZE_MAXIMIZED && bActive_) {
    messages.PostMessage(msg::OnResize);
  }
}

void MainWindow::ForwardMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Root "MouseInputFunction" is a bare pointer to the receiver stored under root "InputFunction";
  // the input system's call follows it only while that receiver is still the one stored there.
  CallMouseInputFunction(Root(), window, message, wParam, lParam);
}

LRESULT MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    ForwardMouse(window, message, wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case WM_SIZE: OnSize(wParam, lParam); return 0;
    case WM_ENTERSIZEMOVE: return 0;
    case WM_EXITSIZEMOVE:
      if (bActive_) Messages().PostMessage(msg::OnResize);
      return 0;
    case WM_KEYDOWN: return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
