// Closest-hit ray casts: distances, names, trigger volumes and bad rays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DynamicsTestUtil.h"

using namespace Dynamics;
using namespace DynamicsTest;

namespace {

// A 200-unit ray from (0, 1, 0) along +x, the way the game casts.
RayHit CastAlongX(const World& world) { return world.RayCast({0, 1, 0}, {200, 1, 0}); }

// A static unit-half box whose -x face is at `face`.
BodyDesc Wall(std::string name, float face) { return Box(std::move(name), {face + 0.5f, 1, 0}, {0.5f, 0.5f, 0.5f}, 0); }

}  // namespace

TEST(RayCast, HitsTheClosestBodyAtItsFace) {
  for (bool nearFirst : {true, false}) {
    World world;
    if (nearFirst) world.AddBody(Wall("Near", 5));
    world.AddBody(Wall("Far", 10));
    if (!nearFirst) world.AddBody(Wall("Near", 5));
    const RayHit hit = CastAlongX(world);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hit.name, "Near");
    EXPECT_EQ(world.Name(hit.body), "Near");
  }
}

TEST(RayCast, DistanceToAFaceIsExact) {
  World world;
  world.AddBody(Wall("Wall", 10));
  const RayHit hit = CastAlongX(world);
  ASSERT_TRUE(hit.hit);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_EQ(hit.name, "Wall");
}

TEST(RayCast, HitsDynamicBodiesAndTurnedBoxes) {
  World world;
  BodyDesc d = Box("Turned", {10, 1, 0}, {1, 1, 1}, 1);
  d.gravityFactor = 0.0f;
  Quat q;
  q.y = std::sin(float(M_PI / 8));  // an eighth turn puts an edge toward the ray
  q.w = std::cos(float(M_PI / 8));
  d.orientation = q;
  world.AddBody(d);
  const RayHit hit = CastAlongX(world);
  ASSERT_TRUE(hit.hit);
  // Faces are exact; edges are rounded by the 0.05 margin, so the edge sits
  // sqrt(2) (1 - 0.05) + 0.05 before the centre instead of sqrt(2).
  EXPECT_NEAR(hit.distance, 10.0f - (std::sqrt(2.0f) * 0.95f + 0.05f), 1e-3f);
}

TEST(RayCast, PassesThroughTriggerVolumes) {
  World world;
  BodyDesc volume = Box("PowerUpSpeed", {2, 0, -1}, {1, 1, 1}, 0);
  volume.trigger = true;
  world.AddBody(volume);
  world.AddBody(Wall("Wall", 10));
  const RayHit hit = CastAlongX(world);
  ASSERT_TRUE(hit.hit);
  EXPECT_EQ(hit.name, "Wall");
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
}

TEST(RayCast, NothingWithinTheSegmentIsAMiss) {
  World world;
  world.AddBody(Wall("Beyond", 250));
  const RayHit hit = CastAlongX(world);
  EXPECT_FALSE(hit.hit);
  EXPECT_EQ(hit.distance, -1.0f);
  EXPECT_EQ(hit.name, "");
  EXPECT_FALSE(world.IsAlive(hit.body));
}

TEST(RayCast, RemovedBodiesAreNotHit) {
  World world;
  const BodyId wall = world.AddBody(Wall("Wall", 10));
  world.RemoveBody(wall);
  EXPECT_FALSE(CastAlongX(world).hit);
}

TEST(RayCast, ZeroLengthOrNonFiniteRaysHitNothing) {
  World world;
  world.AddBody(Wall("Wall", 0));  // the rays below all start at or inside it
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // clang-format off
  const struct {
    Vec3 from, to;
  } rays[] = {
      {{0.5f, 1, 0}, {0.5f, 1, 0}},
      {{-1, 1, 0}, {-1, 1, 0}},
      {{nan, 1, 0}, {200, 1, 0}},
      {{-1, 1, 0}, {nan, 1, 0}},
      {{-1, 1, 0}, {INFINITY, 1, 0}},
  };
  // clang-format on
  for (const auto& r : rays) {
    const RayHit hit = world.RayCast(r.from, r.to);
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.distance, -1.0f);
  }
}

// A box carried 3 units to the side of its body's origin is hit, lands and rests there.
TEST(RayCast, OffsetBoxIsWhereItsOffsetPutsIt) {
  World world;
  world.AddBody(Box("Pedestal", {3, -0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0));  // nothing under x = 0
  BodyDesc d = Box("Offset", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.boxOffset = {3, 0, 0};
  d.angularLock = AngularLock::All;
  const BodyId body = world.AddBody(d);

  RayHit hit = world.RayCast({3, 10, 0}, {3, -10, 0});
  ASSERT_TRUE(hit.hit);
  EXPECT_EQ(hit.name, "Offset");
  EXPECT_NEAR(hit.distance, 10.0f - 3.5f, 1e-4f);
  EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, -10, 0}).hit);

  for (int frame = 0; frame < 120; ++frame) Frame(world);
  EXPECT_NEAR(world.Position(body).y, 0.5f, 0.01f);
  EXPECT_EQ(world.Position(body).x, 0.0f);
}
