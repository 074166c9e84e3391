// The networking system: the lines its phases print, and the shared pointers its Synchronize keeps.
#include "Networking/NetworkingLibraryInterface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Support/Pools.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class NetworkingSystemTest : public PoolTest {
 protected:
  ~NetworkingSystemTest() override { GetCoreServices() = CoreServices{}; }
  NetworkingInterface system_;
};

// Each phase prints its own line once; the frame's Update prints nothing at all.
TEST_F(NetworkingSystemTest, PhasesPrintTheirNamesAndUpdatePrintsNothing) {
  const struct {
    void (NetworkingInterface::*phase)();
    const char* line;
  } phases[] = {
      {&NetworkingInterface::Load, "LoadNetworking\n"},
      {&NetworkingInterface::Start, "StartNetworking\n"},
      {&NetworkingInterface::Exit, "ExitNetworking\n"},
      {&NetworkingInterface::Unload, "UnloadNetworking\n"},
  };
  for (const auto& p : phases) {
    CaptureStdout();
    (system_.*p.phase)();
    EXPECT_EQ(GetCapturedStdout(), p.line);
  }
  CaptureStdout();
  for (float dt : {0.016f, 16.0f, 0.0f}) system_.Update(dt);
  EXPECT_EQ(GetCapturedStdout(), "");
}

// The root, pools and thread pool come from the argument array; root "Systems" is not needed.
TEST_F(NetworkingSystemTest, SynchronizeKeepsTheArgumentsAndReadsNothingElse) {
  Database root;
  int threadsStandIn = 0;
  void* args[4] = {&root, &table_, &threadsStandIn, nullptr};
  SetMemoryManagers(nullptr);
  CaptureStdout();
  system_.Synchronize(args, 4);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(GetCoreServices().pRootDatabase, &root);
  EXPECT_EQ(static_cast<void*>(GetCoreServices().pThreadManager), &threadsStandIn);
  EXPECT_EQ(GetMemoryManagers(), &table_);
  EXPECT_EQ(GetCoreServices().pMessageHandler, nullptr);
  EXPECT_EQ(GetCoreServices().pResourceManager, nullptr);
}

TEST_F(NetworkingSystemTest, SynchronizeWithFewerThanFourArgumentsFailsTheCheck) {
  void* args[4] = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_EXIT(
      {
        dup2(2, 1);
        system_.Synchronize(args, 3);
      },
      testing::ExitedWithCode(1),
      "The expression icount < 4 failed(.*\n)*DETAILS: wrong arg count passed to synchronize");
}

}  // namespace
