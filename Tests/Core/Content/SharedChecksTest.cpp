// A frame's shared checks: each object's answer kept for its reader while they live, with the
// same refusal lines, and walked afresh once they end.
#include "Core/Content/SharedChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Support/Pools.h"

namespace {

// A root with the level "Arena" loaded, holding the emitter "Dust": its particle type, its
// position and its direction, all a particle reader reads.
class SharedChecksTest : public PoolTest {
 protected:
  SharedChecksTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    root_.Add<std::string>("Arena", "CurrentLevel");
    objects_ = root_.Add<Database>("Levels")->Add<Database>("Arena")->Add<Database>("GameObjects");
    DataHandle<Database> dust = objects_->Add<Database>("Dust");
    dust_ = dust.pData_;
    emitter_ = dust->Add<Database>("ParticleSystem");
    emitter_->Add<std::string>("Dust", "Type");
    for (const char* key : {"EmitDirectionX", "EmitDirectionY", "EmitDirectionZ"}) emitter_->Add<double>(0.0, key);
    transform_ = dust->Add<Database>("Transform");
    for (const char* key : {"PositionX", "PositionY", "PositionZ"}) transform_->Add<double>(0.0, key);
  }
  ~SharedChecksTest() override { GetCoreServices().pRootDatabase = nullptr; }

  // What `check` prints.
  template <class F>
  static std::string Printed(F check) {
    testing::internal::CaptureStdout();
    check();
    return testing::internal::GetCapturedStdout();
  }

  Database root_;
  DataHandle<Database> objects_, emitter_, transform_;
  Database* dust_ = nullptr;
};

const char kNoPositionX[] =
    "ParticleManager: object \"Dust\" in level \"Arena\": its \"Transform\" has no double \"PositionX\"; its "
    "\"ParticleSystem\" is not drawn\n";

// The first call's answer and parts stand for the object while the checks are shared, whatever
// changes under them; once they end, the object is walked again and its lack refused.
TEST_F(SharedChecksTest, AnObjectKeepsItsFirstAnswerAndPartsWhileChecksAreShared) {
  {
    const content::SharedChecks shared;
    content::PartsRead read = 0;
    EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader, &read));
    EXPECT_TRUE(content::WasRead(content::kParticleReader, read, content::kEmitDirectionPart));
    transform_->Remove(KeyId(KEY_PositionX));
    for (const KnownKey key : {KEY_EmitDirectionX, KEY_EmitDirectionY, KEY_EmitDirectionZ})
      emitter_->Remove(KeyId(key));
    read = 0;
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader, &read)); }), "");
    EXPECT_TRUE(content::WasRead(content::kParticleReader, read, content::kEmitDirectionPart));
  }
  EXPECT_EQ(Printed([&] { EXPECT_FALSE(content::Readable(*dust_, content::kParticleReader)); }), kNoPositionX);
  transform_->Add<double>(0.0, "PositionX");
  content::PartsRead read = 0;
  EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader, &read));
  EXPECT_FALSE(content::WasRead(content::kParticleReader, read, content::kEmitDirectionPart));
}

// A refused object is refused with its one line by the first call and by every later one while
// the checks are shared, mended or not; the next frame's checks walk it again.
TEST_F(SharedChecksTest, ARefusalIsTheSameForEveryPassOfAFrameAndGoesWithIt) {
  transform_->Remove(KeyId(KEY_PositionX));
  {
    const content::SharedChecks frame;
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(content::Readable(*dust_, content::kParticleReader)); }), kNoPositionX);
    transform_->Add<double>(0.0, "PositionX");
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(content::Readable(*dust_, content::kParticleReader)); }), "");
  }
  const content::SharedChecks next;
  EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader));
}

// Two readers of one object each get their own answer: neither is handed the other's.
TEST_F(SharedChecksTest, EachReaderOfAnObjectGetsItsOwnAnswer) {
  dust_->Add<Database>("Light")->Add<int>(0, "type");  // a directional light without its colours
  const content::SharedChecks shared;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_FALSE(content::Readable(*dust_, content::kLightReader)) << "pass " << pass;
    EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader)) << "pass " << pass;
  }
}

// Sharing is one frame's: a second one made inside it is a programmer error, and the first
// still shares its answers after the second is gone.
TEST_F(SharedChecksTest, ASecondSharingInsideTheFirstIsAProgrammerError) {
  static std::vector<std::string> reports;
  reports.clear();
  const AssertHandler previous = SetAssertHandler([](const char* expression, const char* details, const char*, int) {
    reports.push_back(expression + std::string("|") + details);
  });
  const content::SharedChecks frame;
  EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader));
  { const content::SharedChecks inner; }
  SetAssertHandler(previous);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Checks are shared by one frame at a time"), std::string::npos) << reports[0];
  transform_->Remove(KeyId(KEY_PositionX));
  EXPECT_TRUE(content::Readable(*dust_, content::kParticleReader));
}

}  // namespace
