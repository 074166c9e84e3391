// Plain message boxes: always printed, shown only through an installed presenter.
#include "Core/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<MessageBoxPresenter> gPresenter{nullptr};
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) { return gPresenter.exchange(presenter); }

void ShowMessageBox(const char* caption, const char* text) {
  std::printf("%s\n", text ? text : "");
  std::fflush(stdout);
  if (MessageBoxPresenter presenter = gPresenter.load()) {
    presenter(caption ? caption : "Error", text ? text : "");
  }
}
