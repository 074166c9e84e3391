// Test support: a fresh temporary folder made the working folder for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "Support/TempFolder.h"

class WorkingFolder {
 public:
  // Makes the folder (optionally a copy of `fixture`) and enters it.
  explicit WorkingFolder(const std::string& fixture = "") {
    if (!fixture.empty()) {
      std::filesystem::copy(fixture, folder_.path(), std::filesystem::copy_options::recursive);
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::string& path() const { return folder_.path(); }

  // Writes `bytes` to `relative` (folders made as needed): open, write, close.
  static void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file(relative);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(relative, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  TempFolder folder_;  // removed after the working folder is left
  std::filesystem::path previous_;
};

// Polls `condition` until it holds or `seconds` pass; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
