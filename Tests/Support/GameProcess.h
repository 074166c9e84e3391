// Test support: the game executable run as a child process, its output read line by line.
// The including test program defines HP_GAME_EXECUTABLE as the executable's path.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace game_process {

using Clock = std::chrono::steady_clock;

// A child process running the game in the current folder, its stdout (and, when asked, its
// stderr) read line by line with deadlines, started with SIGINT at its default and no signal
// blocked. `environment` entries ("NAME=value") are set in the child only.
class GameProcess {
 public:
  explicit GameProcess(bool withStderr = false, std::vector<std::string> environment = {}) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
    pid_ = fork();
    if (pid_ == 0) {
      // Signals as a terminal leaves them to a program it starts: SIGINT at its default, which a
      // background job of a non-interactive shell (one way the tests are run) inherits ignored.
      signal(SIGINT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      dup2(fds[1], STDOUT_FILENO);
      if (withStderr) dup2(fds[1], STDERR_FILENO);
      for (std::string& entry : environment) putenv(entry.data());
      close(fds[0]);
      execl(HP_GAME_EXECUTABLE, HP_GAME_EXECUTABLE, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  // Reads until a line equal to `line` arrives, the output ends, or `seconds` pass.
  bool WaitForLine(const std::string& line, double seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
      for (const std::string& seen : lines_)
        if (seen == line) return true;
      if (!ReadSome(deadline)) return false;
    }
    return false;
  }

  // Reads to the end of the output and reaps the process; its exit status, or -1 on a deadline.
  int WaitForExit(double seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (ReadSome(deadline)) {
    }
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

  void Signal(int signal) { kill(pid_, signal); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // One read with a deadline; false at the end of the output or the deadline.
  bool ReadSome(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t count = read(out_, buffer, sizeof buffer);
    if (count <= 0) return false;
    for (ssize_t i = 0; i < count; ++i) {
      if (buffer[i] == '\n') {
        lines_.push_back(partial_);
        partial_.clear();
      } else {
        partial_ += buffer[i];
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string partial_;
  std::vector<std::string> lines_;
};

}  // namespace game_process
