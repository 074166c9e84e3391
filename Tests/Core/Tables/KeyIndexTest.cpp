// The key index of large database nodes, run under valgrind: no decision may rest on a slot
// that was never written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs `command` through the shell; its exit status (-1 when it could not run) and its output.
int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 512> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) *output += buffer.data();
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KeyIndexTest, RemovingHeldAndMissingIdsReadsNoUninitialisedSlotUnderValgrind) {
  std::string ignored;
  if (RunCommand("valgrind --version", &ignored) != 0) GTEST_SKIP() << "valgrind is not installed";
  // The probe is built without the sanitizers, which valgrind cannot run with.
  std::string output;
  const int status = RunCommand("valgrind --quiet --error-exitcode=99 " HP_KEY_INDEX_PROBE, &output);
  EXPECT_NE(status, 99) << "valgrind found errors:\n" << output;
  EXPECT_EQ(status, 0) << "the probe's answers were wrong:\n" << output;
}

}  // namespace
