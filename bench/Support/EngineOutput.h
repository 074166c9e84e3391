// The engine's printed lines sent to a file while a whole-engine benchmark runs, so that the
// benchmark's own table stays readable.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace bench {

class EngineOutput {
 public:
  // Opens (truncates) the log; a log that cannot be opened leaves stdout where it is.
  explicit EngineOutput(const std::filesystem::path& path) : log_(std::fopen(path.c_str(), "w")) {}
  ~EngineOutput() {
    if (log_ != nullptr) std::fclose(log_);
  }
  EngineOutput(const EngineOutput&) = delete;
  EngineOutput& operator=(const EngineOutput&) = delete;

  // Sends stdout to the log until Restore; a second Divert before Restore does nothing.
  void Divert() {
    if (log_ == nullptr || saved_ >= 0) return;
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    dup2(fileno(log_), STDOUT_FILENO);
  }
  // Puts stdout back where Divert found it.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
  }

 private:
  std::FILE* log_;
  int saved_ = -1;
};

}  // namespace bench
