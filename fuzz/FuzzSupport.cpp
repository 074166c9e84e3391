// The shared fuzz harness: failure checks become an ordinary return, the working folder is a
// private temporary one, and pool leaks abort.
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Core/Assert.h"
#include "Core/MemoryManager.h"

namespace fuzz {
namespace {

int firedChecks = 0;
MemoryManagerTable poolTable;

// Checks that code after them cannot survive: a handle with no data about to be used, and the
// pools' own consistency checks.
bool EndsTheInput(const char* details, const char* file) {
  return std::strcmp(details, "Attempt to dereference null data pointer") == 0 ||
         std::strstr(file, "MemoryManager") != nullptr;
}

// Asset errors are the engine check by design; every loader is written so that a returning
// handler leaves it in a safe state. A check must still say what went wrong: one without
// details is a finding of its own.
void ReturningHandler(const char* expression, const char* details, const char* file, int line) {
  if (details == nullptr || details[0] == '\0') {
    std::fprintf(stderr, "fuzz: check \"%s\" at %s:%d fired without details\n", expression, file, line);
    std::abort();
  }
  ++firedChecks;
  if (EndsTheInput(details, file)) throw InputEndedByCheck{};
}

// Flags whose value is a path; other arguments that do not start with '-' are paths themselves.
const char* const kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs="};

// The argument with its path made absolute; unchanged when it holds no path.
std::string AbsoluteArgument(const std::string& argument) {
  const std::filesystem::path base = std::filesystem::current_path();
  for (const char* flag : kPathFlags) {
    const std::string prefix(flag);
    if (argument.rfind(prefix, 0) == 0 && argument.size() > prefix.size() && argument[prefix.size()] != '/') {
      // An artifact prefix may end in a separator or be a file-name prefix; either joins the same.
      return prefix + (base / argument.substr(prefix.size())).string();
    }
  }
  if (argument.empty() || argument[0] == '-' || argument[0] == '/') return argument;
  return (base / argument).string();
}

}  // namespace

void StartProcess(int* argc, char*** argv) {
  // libFuzzer reads its arguments after this returns; the strings live as long as the process.
  for (int i = 1; i < *argc; ++i) {
    const std::string absolute = AbsoluteArgument((*argv)[i]);
    if (absolute != (*argv)[i]) (*argv)[i] = strdup(absolute.c_str());
  }
  SetAssertHandler(&ReturningHandler);
  SetMemoryManagers(&poolTable);
  std::string folder = (std::filesystem::temp_directory_path() / "hp-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
    std::perror("fuzz: scratch folder");
    std::exit(2);
  }
  // The folder goes when the process ends normally; a crashed run leaves it for inspection.
  static const std::string removeAtExit = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removeAtExit, ignored);
  });
}

void WriteInput(const std::string& relative, const uint8_t* data, std::size_t size) {
  const std::filesystem::path file(relative);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", relative.c_str());
    std::exit(2);
  }
}

int TakeFiredChecks() {
  const int fired = firedChecks;
  firedChecks = 0;
  return fired;
}

void ExpectPoolsEmpty(const char* what) {
  const unsigned inUse = CountBlocksInUse();
  if (inUse != 0) {
    std::fprintf(stderr, "fuzz: %s left %u pool block(s) in use\n", what, inUse);
    std::abort();
  }
}

}  // namespace fuzz
