// The failure check: four stdout lines, the optional box, then a debugger break or exit.
#include "Core/Assert.h"
#include "Core/Print.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

std::atomic<AssertHandler> gHandler{nullptr};
std::atomic<AssertPresenter> gPresenter{nullptr};

// A debugger shows up as a non-zero TracerPid in our own status file.
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) {
      return std::atoi(line.c_str() + 10) != 0;
    }
  }
  return false;
}

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

void DefaultAssertHandler(const char* expression, const char* details, const char* file, int line) {
  // Printed and flushed before anything that might block or crash; the assertion lines are fixed
  // texts, printed raw.
  PrintRaw("The expression %s failed.\n", expression);
  PrintRaw("In file %s\n", file);
  PrintRaw("At line %d\n", line);
  PrintRaw("Time & Date of occurence: %s\n", LocalDateTime().c_str());
  FlushPrinted();

  bool shown = false;
  if (AssertPresenter presenter = gPresenter.load()) {
    char text[4096];
    std::snprintf(text, sizeof text, "Warning!\n Check the expression at....\nFILE: %s\nLINE: %d\nDETAILS: %s\n", file,
                  line, details ? details : "");
    shown = presenter("Assertion Triggered!", text);
  }
  if (!shown) {
    // No box carried the details (headless or logged runs): print them so they are not lost.
    PrintRaw("DETAILS: %s\n", details ? details : "");
    FlushPrinted();
  }

  if (DebuggerAttached()) {
    std::raise(SIGTRAP);
  }
  std::_Exit(EXIT_FAILURE);
}

void ReportAssertion(const char* expression, const char* details, const char* file, int line) {
  if (AssertHandler handler = gHandler.load()) {
    handler(expression, details, file, line);
    return;
  }
  DefaultAssertHandler(expression, details, file, line);
}

AssertHandler SetAssertHandler(AssertHandler handler) { return gHandler.exchange(handler); }

void SetAssertPresenter(AssertPresenter presenter) { gPresenter.store(presenter); }
