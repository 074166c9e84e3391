// Test support: an engine system that records its phases into a shared log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/ISystem.h"

// What one system saw; kept outside the system, since the engine deletes its systems at shut-down.
struct SystemRecord {
  std::vector<void*> syncArgs;
  std::vector<float> updates;
  std::function<void(float)> onUpdate;  // simulated work, or a scripted request
};

// One log line per phase call: "<name>.<Phase>".
class RecordingSystem : public ISystem {
 public:
  RecordingSystem(std::string name, std::vector<std::string>* log, SystemRecord* record)
      : name_(std::move(name)), log_(log), record_(record) {}
  void Synchronize(void** args, int icount) override {
    log_->push_back(name_ + ".Synchronize");
    record_->syncArgs.assign(args, args + icount);
  }
  void Load() override { log_->push_back(name_ + ".Load"); }
  void Start() override { log_->push_back(name_ + ".Start"); }
  void Update(float dt) override {
    log_->push_back(name_ + ".Update");
    record_->updates.push_back(dt);
    if (record_->onUpdate) record_->onUpdate(dt);
  }
  void Exit() override { log_->push_back(name_ + ".Exit"); }
  void Unload() override { log_->push_back(name_ + ".Unload"); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  SystemRecord* record_;
};
