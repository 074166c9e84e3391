// Ray casts: closest hit within 200 units, names, misses, trigger volumes and degenerate rays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Physics/Physics/PhysicsRayCast.h"
#include "Physics/PhysicsScene.h"

using PhysicsRayCastTest = PhysicsScene;

// The ray is given as a start point and a target point, and the call returns the distance from the
// start to the first face it meets, so a ray at height 1 along +X reads 10 here.
TEST_F(PhysicsRayCastTest, ARayToAFaceTenUnitsAwayReadsTenAndNamesItsObject) {
  // Face at x = 10: centre 10.5, half width 0.5.
  CreateObject({.name = "Wall", .position = {10.5f, 1, 0, 0}, .shapeScale = {0.5f, 2, 2, 0}, .isStatic = 1});
  std::string name;
  // The target (1, 1, 0) is only one unit away, yet the result is 10, so the distance is not
  // limited to the segment's length.
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 1, 1, 0, &name), 10.0, 1e-4);
  EXPECT_EQ(name, "Wall");
  // The target only gives the direction: far beyond the wall reads the same.
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 9000000.0, 1, 0, &name), 10.0, 1e-4);
  // The wall lies behind this ray.
  EXPECT_EQ(PhysicsRayCast(0, 1, 0, -1, 1, 0, &name), -1.0);
  // A miss returns -1 and overwrites the name with "BODY_NOT_FOUND"; the "Wall" left by the
  // previous hit does not survive.
  EXPECT_EQ(name, "BODY_NOT_FOUND");
}

TEST_F(PhysicsRayCastTest, TheClosestOfSeveralBodiesIsHit) {
  // The default shapeScale of 0.5 makes each of these a unit box, so Far's near face is at 30 and
  // Near's at 20.
  CreateObject({.name = "Far", .position = {30.5f, 1, 0, 0}, .isStatic = 1});
  CreateObject({.name = "Near", .position = {20.5f, 1, 0, 0}, .isStatic = 1});
  std::string name;
  // This calls the same cast through the Physics object; Near wins at 20 even though Far was
  // created first, so the result does not depend on creation order.
  EXPECT_NEAR(PHYSICS->RayCast(0, 1, 0, 5, 1, 0, &name), 20.0, 1e-4);
  EXPECT_EQ(name, "Near");
}

TEST_F(PhysicsRayCastTest, NothingWithinTwoHundredUnitsIsAMiss) {
  // Distant's half extents of 5 cover the ray's height, but its face at 250 lies past the 200-unit
  // reach.
  CreateObject({.name = "Distant", .position = {250.5f, 1, 0, 0}, .shapeScale = {0.5f, 5, 5, 0}, .isStatic = 1});
  CreateObject({.name = "Edge", .position = {0, 1, 199.5f, 0}, .isStatic = 1});  // face at z = 199
  std::string name;
  EXPECT_EQ(PhysicsRayCast(0, 1, 0, 1, 1, 0, &name), -1.0);
  EXPECT_EQ(name, "BODY_NOT_FOUND");
  // Edge's face at 199 lies just inside the reach, so a ray along +Z still reports it, with a
  // looser tolerance at that range.
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 0, 1, 1, &name), 199.0, 1e-3);
  EXPECT_EQ(name, "Edge");
}

TEST_F(PhysicsRayCastTest, RaysPassThroughTriggerVolumes) {
  // The volume spans x 4..6, y 0..2, z -1..1 (position to position + 2h, as in the collision
  // tests), so the +X ray at y 1 crosses it before it reaches the wall at 10.
  CreateObject({.name = "ShieldPowerUp", .position = {4, 0, -1, 0}, .shapeScale = {1, 1, 1, 0}, .isStatic = 1});
  CreateObject({.name = "Wall", .position = {10.5f, 1, 0, 0}, .shapeScale = {0.5f, 2, 2, 0}, .isStatic = 1});
  std::string name;
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 1, 1, 0, &name), 10.0, 1e-4);
  EXPECT_EQ(name, "Wall");
}

TEST_F(PhysicsRayCastTest, DegenerateRaysHitNothing) {
  // Scale 4 multiplies the default half size of 0.5 to 2, so the top face is at y 2; the null-name
  // ray below starts at y 5 and reads 3.
  CreateObject({.name = "Block", .position = {0, 0, 0, 0}, .scale = {4, 4, 4, 0}, .isStatic = 1});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The three cases are a start equal to its target (no direction), a NaN start coordinate and an
  // infinite target coordinate.
  const double rays[][6] = {{0, 5, 0, 0, 5, 0}, {nan, 5, 0, 0, 0, 0}, {0, 5, 0, 0, -inf, 0}};
  for (const auto& r : rays) {
    // Seeding the name shows that rejected input still writes "BODY_NOT_FOUND" rather than leaving
    // the string alone.
    std::string name = "unchanged";
    EXPECT_EQ(PhysicsRayCast(r[0], r[1], r[2], r[3], r[4], r[5], &name), -1.0);
    EXPECT_EQ(name, "BODY_NOT_FOUND");
  }
  // A null name is allowed.
  EXPECT_NEAR(PhysicsRayCast(0, 5, 0, 0, 0, 0, nullptr), 3.0, 1e-4);
}

TEST_F(PhysicsRayCastTest, BodyNamesComeFromListedRecordsOnly) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  // IdOf yields a default BodyId when the object has no body record, which is the value the last
  // check below uses.
  const Dynamics::BodyId id = IdOf(crate);
  EXPECT_EQ(PHYSICS->GetBodyName(id), "Crate");
  DestroyObject("Crate");
  // After the destroy message the same id no longer yields a name, and a default id gives the same
  // miss name.
  EXPECT_EQ(PHYSICS->GetBodyName(id), "BODY_NOT_FOUND");
  EXPECT_EQ(PHYSICS->GetBodyName(Dynamics::BodyId{}), "BODY_NOT_FOUND");
}

TEST_F(PhysicsRayCastTest, ABodyFollowsItsTransformForRays) {
  // A gravity factor of 0 keeps the crate at the ray's height of 1 between the two casts.
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {10.5f, 1, 0, 0}, .gravityFactor = 0.0});
  std::string name;
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 1, 1, 0, &name), 10.0, 1e-4);
  // Only the database changes here; the second cast sees the face at 20 after Frame carries the
  // new transform into the body.
  SetTransformValue(crate, "PositionX", 20.5);
  Frame();
  EXPECT_NEAR(PhysicsRayCast(0, 1, 0, 1, 1, 0, &name), 20.0, 1e-4);
}
