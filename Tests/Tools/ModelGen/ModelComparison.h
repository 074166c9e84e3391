// Test support: a model as the writer was given it against what the engine's reader made of it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/ModelGen/ModelData.h"

namespace modelgen_test {

// Compares raw bytes, not values, so a -0.0f written as 0.0f counts as a difference, and two NaNs
// with the same bits count as equal.
inline bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// The writer's indices are 32-bit and the reader's 16-bit; each read value is widened before
// comparing, so a written index of 65536 that reads back as 0 fails here instead of matching.
inline void ExpectSameIndices(const std::vector<uint32_t>& written, const std::vector<uint16_t>& read) {
  // An ASSERT inside a helper returns only from the helper, so the test continues with the next
  // comparison.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], written[i]) << "index " << i;
}

// Each field uses EXPECT, so every mismatched field of a subset is reported, not just the first.
inline void ExpectSameSubsets(const std::vector<Subset>& written, const std::vector<Subset>& read) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Index, written[i].Index) << "subset " << i;
    EXPECT_EQ(read[i].MaterialIndex, written[i].MaterialIndex) << "subset " << i;
    EXPECT_EQ(read[i].VertexStartIndex, written[i].VertexStartIndex) << "subset " << i;
    EXPECT_EQ(read[i].VertexCount, written[i].VertexCount) << "subset " << i;
    EXPECT_EQ(read[i].FaceStartIndex, written[i].FaceStartIndex) << "subset " << i;
    EXPECT_EQ(read[i].FaceCount, written[i].FaceCount) << "subset " << i;
  }
}

// Names and the three colours the file carries (the fourth, Reserved, is never written).
inline void ExpectSameMaterials(const std::vector<ModelMaterial>& written, const std::vector<ModelMaterial>& read) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].DiffuseName, written[i].DiffuseName) << "material " << i;
    EXPECT_EQ(read[i].SpecularMapName, written[i].SpecularMapName) << "material " << i;
    EXPECT_EQ(read[i].NormalMapName, written[i].NormalMapName) << "material " << i;
    // Compares the first three XMFLOAT4s' worth of bytes from the start of Colours, so the three
    // written colours must sit first and contiguous in that struct.
    EXPECT_TRUE(SameBytes(&read[i].Colours, &written[i].Colours, 3 * sizeof(DirectX::XMFLOAT4))) << "material " << i;
  }
}

// Vertex records compared byte for byte: every float must read back exactly.
template <class Vertex>
void ExpectSameVertices(const std::vector<Vertex>& written, const std::vector<Vertex>& read) {
  // Stops at the first differing vertex rather than reporting every one after it.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i)
    ASSERT_TRUE(SameBytes(&read[i], &written[i], sizeof(Vertex))) << "vertex " << i;
}

// The label names the clip, bone and track, so a failure reads like "Wave bone 1 rotation key 1".
template <class Key>
void ExpectSameKeys(const std::vector<Key>& written, const std::vector<Key>& read, const std::string& what) {
  ASSERT_EQ(read.size(), written.size()) << what;
  for (size_t k = 0; k < read.size(); ++k)
    EXPECT_TRUE(SameBytes(&read[k], &written[k], sizeof(Key))) << what << " key " << k;
}

inline void ExpectSameSkeleton(const SkeletonData& written, const SkeletonData& read) {
  EXPECT_EQ(read.BoneParents, written.BoneParents);
  EXPECT_EQ(read.BoneNames, written.BoneNames);
  ASSERT_EQ(read.BoneOffsets.size(), written.BoneOffsets.size());
  for (size_t b = 0; b < read.BoneOffsets.size(); ++b)
    EXPECT_TRUE(SameBytes(&read.BoneOffsets[b], &written.BoneOffsets[b], sizeof(DirectX::XMFLOAT4X4))) << "bone " << b;
  // Checking the clip count first catches an extra clip in the read data, which the loop over
  // written clips alone would miss.
  ASSERT_EQ(read.Animations.size(), written.Animations.size());
  for (const auto& [name, clip] : written.Animations) {
    // Checked before at() so a missing clip fails the test instead of throwing std::out_of_range.
    ASSERT_EQ(read.Animations.count(name), 1u) << name;
    const AnimationClip& got = read.Animations.at(name);
    EXPECT_EQ(got.StartTime, clip.StartTime) << name;
    EXPECT_EQ(got.EndTime, clip.EndTime) << name;
    ASSERT_EQ(got.BoneAnimations.size(), clip.BoneAnimations.size()) << name;
    for (size_t b = 0; b < got.BoneAnimations.size(); ++b) {
      const std::string what = name + " bone " + std::to_string(b);
      ExpectSameKeys(clip.BoneAnimations[b].PositionKeys, got.BoneAnimations[b].PositionKeys, what + " position");
      ExpectSameKeys(clip.BoneAnimations[b].RotationKeys, got.BoneAnimations[b].RotationKeys, what + " rotation");
      ExpectSameKeys(clip.BoneAnimations[b].ScaleKeys, got.BoneAnimations[b].ScaleKeys, what + " scale");
    }
  }
}

}  // namespace modelgen_test
