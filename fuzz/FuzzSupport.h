// What every fuzz target shares: a failure check that returns, a scratch working folder and the
// pool checks made after each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process, from LLVMFuzzerInitialize: installs the returning failure check and a fresh
// size-class table, and makes a new temporary folder the working folder (engine paths are
// relative to it). The paths among the arguments (corpus folders, inputs to rerun, artifact
// prefixes) are made absolute first, so they still name what the caller meant. Ends the
// process when the folder cannot be made.
void StartProcess(int* argc, char*** argv);

// Writes the input's bytes to `relative` in the working folder (folders made as needed).
// Ends the process when the file cannot be written: nothing could be fuzzed.
void WriteInput(const std::string& relative, const uint8_t* data, std::size_t size);

// Thrown by the failure check for the checks that guard a null dereference or the pools: code
// after them cannot go on, so the input ends there, as the engine's process would.
struct InputEndedByCheck {};

// Runs one input's work; a check that ends the input (above) ends just this call.
template <class Work>
void RunInput(Work&& work) {
  try {
    work();
  } catch (const InputEndedByCheck&) {
  }
}

// Checks fired since the last call (each one had its text; one without text aborts at once).
// Asset errors return to the code that checked, which every reader is written to survive.
int TakeFiredChecks();

// Aborts, naming `what`, when any pool block is still handed out: the engine's own allocations
// are invisible to LeakSanitizer, so an input that strands blocks is caught here.
void ExpectPoolsEmpty(const char* what);

}  // namespace fuzz
