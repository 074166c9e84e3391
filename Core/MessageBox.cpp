// Plain message boxes: always printed, shown only through an installed presenter.
#include "Core/MessageBox.h"
#include "Core/Print.h"

#include <atomic>

namespace {
std::atomic<MessageBoxPresenter> gPresenter{nullptr};
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) { return gPresenter.exchange(presenter); }

void ShowMessageBox(const char* caption, const char* text) {
  // The box's text is the caller's own fixed text: raw, without an area.
  PrintRaw("%s\n", text ? text : "");
  FlushPrinted();
  if (MessageBoxPresenter presenter = gPresenter.load()) {
    presenter(caption ? caption : "Error", text ? text : "");
  }
}
