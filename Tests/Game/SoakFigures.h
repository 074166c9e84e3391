// The soak run's memory figures: pooled blocks per size class, the scripts' Lua memory and the
// process's resident memory, sampled at checkpoints and judged against the first one after warm-up.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AI/Script/ScriptStates.h"
#include "Core/MemoryManager.h"

namespace soak {

// One sample of every figure.
struct Sample {
  int frame = 0;
  std::map<unsigned, unsigned> blocksByClass;  // size class -> blocks handed out
  unsigned blocks = 0;                         // over every class
  std::size_t luaBytes = 0;                    // every open Lua state, after a full collection
  std::size_t residentBytes = 0;               // /proc/self/statm, resident pages
};

// The process's resident bytes; 0 when /proc cannot be read.
inline std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  if (!(statm >> total >> resident)) return 0;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Samples every figure now (the scripts' states are collected first).
inline Sample TakeSample(int frame) {
  Sample sample;
  sample.frame = frame;
  if (const MemoryManagerTable* pools = GetMemoryManagers()) {
    for (const auto& [sizeClass, pool] : *pools) {
      sample.blocksByClass[sizeClass] = pool->GetBlocksInUse();
      sample.blocks += pool->GetBlocksInUse();
    }
  }
  sample.luaBytes = CollectScriptMemory();
  sample.residentBytes = ResidentBytes();
  return sample;
}

// How far each figure may rise above its value at the end of the warm-up.
struct Bounds {
  unsigned blocks;
  std::size_t luaBytes;
  std::size_t residentBytes;
};

// The checkpoints of one run, the first `warmUp` of them not judged.
class Figures {
 public:
  explicit Figures(int warmUp) : warmUp_(warmUp) {}

  void Add(Sample sample) { samples_.push_back(std::move(sample)); }
  const std::vector<Sample>& Samples() const { return samples_; }
  bool Judged() const { return static_cast<int>(samples_.size()) > warmUp_; }

  // One line per checkpoint after the warm-up at which a figure rose past its bound (with the size
  // classes that grew); empty when all stayed within.
  std::vector<std::string> Excesses(const Bounds& bounds) const {
    std::vector<std::string> lines;
    if (!Judged()) return lines;
    const Sample& base = samples_[warmUp_];
    for (std::size_t i = warmUp_ + 1; i < samples_.size(); ++i) {
      const Sample& now = samples_[i];
      std::string line;
      if (now.blocks > base.blocks + bounds.blocks) {
        line += " blocks " + std::to_string(base.blocks) + " -> " + std::to_string(now.blocks) + " (";
        for (const auto& [sizeClass, count] : now.blocksByClass) {
          const auto before = base.blocksByClass.find(sizeClass);
          const unsigned was = before == base.blocksByClass.end() ? 0 : before->second;
          if (count > was) line += " class " + std::to_string(sizeClass) + " +" + std::to_string(count - was);
        }
        line += " )";
      }
      if (now.luaBytes > base.luaBytes + bounds.luaBytes)
        line += " Lua " + std::to_string(base.luaBytes) + " -> " + std::to_string(now.luaBytes) + " bytes";
      if (now.residentBytes > base.residentBytes + bounds.residentBytes)
        line +=
            " resident " + std::to_string(base.residentBytes) + " -> " + std::to_string(now.residentBytes) + " bytes";
      if (!line.empty()) lines.push_back("frame " + std::to_string(now.frame) + ":" + line);
    }
    return lines;
  }

  // Prints start (end of the warm-up), end and peak (after the warm-up) of each figure.
  void Print() const {
    if (!Judged()) return;
    const Sample& start = samples_[warmUp_];
    const Sample& end = samples_.back();
    Sample peak = start;
    for (std::size_t i = warmUp_; i < samples_.size(); ++i) {
      peak.blocks = std::max(peak.blocks, samples_[i].blocks);
      peak.luaBytes = std::max(peak.luaBytes, samples_[i].luaBytes);
      peak.residentBytes = std::max(peak.residentBytes, samples_[i].residentBytes);
    }
    std::printf("Soak figures from frame %d to frame %d (%zu checkpoints after warm-up):\n", start.frame, end.frame,
                samples_.size() - warmUp_);
    std::printf("  pool blocks in use: start %u, end %u, peak %u\n", start.blocks, end.blocks, peak.blocks);
    std::printf("  Lua memory:         start %zu, end %zu, peak %zu bytes\n", start.luaBytes, end.luaBytes,
                peak.luaBytes);
    std::printf("  resident memory:    start %zu, end %zu, peak %zu KiB\n", start.residentBytes / 1024,
                end.residentBytes / 1024, peak.residentBytes / 1024);
    std::printf("  every checkpoint (frame: blocks, Lua bytes, resident KiB):");
    for (std::size_t i = 0; i < samples_.size(); ++i)
      std::printf("%s%d: %u, %zu, %zu", i % 4 == 0 ? "\n    " : "; ", samples_[i].frame, samples_[i].blocks,
                  samples_[i].luaBytes, samples_[i].residentBytes / 1024);
    std::printf("\n");
    std::fflush(stdout);
  }

 private:
  int warmUp_;
  std::vector<Sample> samples_;
};

}  // namespace soak
