// Formatting models line by line in the reader's patterns, and writing the files.
#include "tools/ModelGen/ModelFileWriter.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "tools/ModelGen/ModelChecks.h"

namespace modelgen {
namespace {

// Builds the text one labelled line at a time.
class ModelText {
 public:
  // "label" alone, e.g. "Vertex" followed by its number.
  ModelText& Label(const char* label) {
    // Appends the label with no separator; callers put any ": " or space inside the label itself.
    text_ += label;
    return *this;
  }
  // Plain decimal: never a leading zero, so "%i" cannot take it for octal.
  ModelText& Int(int64_t value) {
    // std::to_chars with no base writes base 10, with a '-' for negatives and no padding. 24 bytes
    // hold the longest int64, which is 20 characters with its sign.
    char buffer[24];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
  }
  // The shortest text that reads back as exactly this float.
  ModelText& Float(float value) {
    // With no format argument, std::to_chars picks the shortest fixed or scientific text that
    // round-trips: 0.1f gives "0.1" and 1e-7f gives "1e-07". 32 bytes exceed the longest such
    // text.
    char buffer[32];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
  }
  // Values are separated by single spaces, with none before the first or after the last.
  ModelText& Floats(const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) text_ += ' ';
      Float(values[i]);
    }
    return *this;
  }
  ModelText& Word(const std::string& word) {
    text_ += word;
    return *this;
  }
  ModelText& End() {
    text_ += '\n';
    return *this;
  }

  // "label: value\n" forms.
  void Line(const char* label, int64_t value) { Label(label).Int(value).End(); }
  // Counts taken from a size_t must be cast to int64_t before calling Line. An unsigned value
  // converts equally well to int64_t and to float, so the call would be ambiguous.
  void Line(const char* label, float value) { Label(label).Float(value).End(); }
  void Line(const char* label, const std::string& word) { Label(label).Word(word).End(); }
  void Line(const char* label, const DirectX::XMFLOAT2& v) { Label(label).Floats(&v.x, 2).End(); }
  void Line(const char* label, const DirectX::XMFLOAT3& v) { Label(label).Floats(&v.x, 3).End(); }
  void Line(const char* label, const DirectX::XMFLOAT4& v) { Label(label).Floats(&v.x, 4).End(); }
  // "Vertex7\n": the number is only for the reader of the text; the reader itself ignores it.
  void Numbered(const char* label, size_t number) { Label(label).Int(static_cast<int64_t>(number)).End(); }

  // Moves the text out, so call it once, after the last line is written.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Each vertex is written as a numbered header followed by position, normal, texture coordinates
// and tangent, in that order.
void WriteBaseVertex(ModelText& out, size_t number, const ModelVertex& v) {
  out.Numbered("Vertex", number);
  out.Line("Position: ", v.Position);
  out.Line("Normal: ", v.Normal);
  out.Line("Texture Coordinates: ", v.TexCoord);
  out.Line("Tangent: ", v.Tangent);
}

void WriteVertices(ModelText& out, const std::vector<ModelVertex>& vertices) {
  out.Line("Vertices: ", static_cast<int64_t>(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i) WriteBaseVertex(out, i, vertices[i]);
}

void WriteVertices(ModelText& out, const std::vector<SkinnedVertex>& vertices) {
  out.Line("Vertices: ", static_cast<int64_t>(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i) {
    const SkinnedVertex& v = vertices[i];
    // The skinned vertex is copied into a ModelVertex so both vertex kinds share the same four
    // base lines. The two bone lines follow.
    WriteBaseVertex(out, i, ModelVertex{v.Position, v.Normal, v.TexCoord, v.Tangent});
    out.Label("Bone Indices: ");
    // The empty label before the first index separates the five integers with single spaces and no
    // leading space.
    for (int b = 0; b < 5; ++b) out.Label(b == 0 ? "" : " ").Int(v.BoneIndices[b]);
    out.End();
    out.Label("Bone Weights: ").Floats(v.BoneWeights, 5).End();
  }
}

void WriteFaces(ModelText& out, const std::vector<uint32_t>& indices) {
  // The face count is indices / 3, which is exact because a checked model has whole faces. For
  // example, 36 indices give "Faces: 12" and headers Face0 to Face11.
  out.Line("Faces: ", static_cast<int64_t>(indices.size() / 3));
  for (size_t f = 0; f * 3 < indices.size(); ++f) {
    out.Numbered("Face", f);
    out.Label("Indices: ")
        .Int(indices[f * 3])
        .Label(" ")
        .Int(indices[f * 3 + 1])
        .Label(" ")
        .Int(indices[f * 3 + 2])
        .End();
  }
}

// The file lists a subset's fields in its own order, which is not the record's.
void WriteSubsets(ModelText& out, const std::vector<Subset>& subsets) {
  out.Line("Subsets: ", static_cast<int64_t>(subsets.size()));
  for (size_t i = 0; i < subsets.size(); ++i) {
    const Subset& s = subsets[i];
    out.Numbered("Subset", i);
    // Fields go out as Index, MaterialIndex, FaceCount, FaceStartIndex, VertexCount,
    // VertexStartIndex. The braces widen the int32 fields so the integer overload is chosen.
    out.Line("Index: ", int64_t{s.Index});
    out.Line("MaterialIndex: ", int64_t{s.MaterialIndex});
    out.Line("FaceCount: ", int64_t{s.FaceCount});
    out.Line("FaceStartIndex: ", int64_t{s.FaceStartIndex});
    out.Line("VertexCount: ", int64_t{s.VertexCount});
    out.Line("VertexStartIndex: ", int64_t{s.VertexStartIndex});
  }
}

void WriteMaterials(ModelText& out, const std::vector<ModelMaterial>& materials) {
  out.Line("Materials: ", static_cast<int64_t>(materials.size()));
  for (size_t i = 0; i < materials.size(); ++i) {
    const ModelMaterial& m = materials[i];
    out.Numbered("Material", i);
    // Names are written bare after the label. The fault check makes each one a single token so it
    // reads back whole.
    out.Line("DiffuseName: ", m.DiffuseName);
    out.Line("SpecularMapName: ", m.SpecularMapName);
    out.Line("NormalMapName: ", m.NormalMapName);
    out.Line("Ambient: ", m.Colours.Ambient);
    out.Line("Diffuse: ", m.Colours.Diffuse);
    out.Line("Specular: ", m.Colours.Specular);
  }
}

void WriteBones(ModelText& out, const SkeletonData& skeleton) {
  // Bones have no numbered header. Each bone is a name line, a parent line, and the 16 offset
  // floats row by row from m[0][0].
  out.Line("Bones: ", static_cast<int64_t>(skeleton.BoneParents.size()));
  for (size_t i = 0; i < skeleton.BoneParents.size(); ++i) {
    out.Line("Bone: ", skeleton.BoneNames[i]);
    out.Line("Parent Bone Index: ", int64_t{skeleton.BoneParents[i]});
    out.Label("Bone Offset Matrix: ").Floats(&skeleton.BoneOffsets[i].m[0][0], 16).End();
  }
}

template <class Key, class Value>
void WriteKeys(ModelText& out, const char* countLabel, const char* valueLabel, const std::vector<Key>& keys,
               Value Key::*value) {
  // The Line overload used for each value follows the type of the member that `value` points to.
  out.Line(countLabel, static_cast<int64_t>(keys.size()));
  for (size_t k = 0; k < keys.size(); ++k) {
    out.Numbered("Keyframe", k);
    out.Line("Time Marker: ", keys[k].TimeMarker);
    out.Line(valueLabel, keys[k].*value);
  }
}

void WriteClip(ModelText& out, size_t number, const std::string& name, const AnimationClip& clip) {
  out.Numbered("AnimationClip", number);
  out.Line("Name: ", name);
  out.Line("Start Time: ", clip.StartTime);
  out.Line("End Time: ", clip.EndTime);
  // Bone animations follow the order of BoneAnimations. Each writes its position, rotation and
  // scale tracks, in that order.
  out.Line("Bone Animations: ", static_cast<int64_t>(clip.BoneAnimations.size()));
  for (size_t b = 0; b < clip.BoneAnimations.size(); ++b) {
    const BoneAnimation& a = clip.BoneAnimations[b];
    out.Numbered("BoneAnimation", b);
    WriteKeys(out, "Position Keyframes: ", "Position: ", a.PositionKeys, &PositionKey::Position);
    WriteKeys(out, "Rotation Keyframes: ", "Rotation Quaternion: ", a.RotationKeys, &RotationKey::RotationQuaternion);
    WriteKeys(out, "Scale Keyframes: ", "Scale: ", a.ScaleKeys, &ScaleKey::Scale);
  }
}

// Clips in name order, so the same model always gives the same file.
void WriteClips(ModelText& out, const SkeletonData& skeleton) {
  // Sorting pointers to the names avoids copying them. Each clip is then looked up by name, which
  // gives name order whatever order the container iterates in.
  std::vector<const std::string*> names;
  for (const auto& entry : skeleton.Animations) names.push_back(&entry.first);
  std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  out.Line("Animation Clips: ", static_cast<int64_t>(names.size()));
  for (size_t c = 0; c < names.size(); ++c) WriteClip(out, c, *names[c], skeleton.Animations.at(*names[c]));
}

// A faulty model prints its fault and returns before any file is opened, so an existing file at
// the path is left untouched.
bool WriteFile(const std::string& path, const std::string& fault, const std::string& text) {
  if (!fault.empty()) {
    std::printf("ModelGen: \"%s\" not written: %s\n", path.c_str(), fault.c_str());
    return false;
  }
  // Binary mode writes "\n" unchanged on every platform, and trunc replaces any earlier contents.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // The check comes after close, so a failure to open, write or flush shows up in this one test.
  if (!file) {
    std::printf("ModelGen: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string StaticModelText(const StaticModelData& model) {
  // The assert runs only without NDEBUG. A release build formats whatever it is given, so direct
  // callers must check the model first.
  assert(FindStaticModelFault(model).empty());
  ModelText out;
  WriteVertices(out, model.vertices);
  WriteFaces(out, model.indices);
  WriteSubsets(out, model.subsets);
  WriteMaterials(out, model.materials);
  return out.Take();
}

std::string SkinnedModelText(const SkinnedModelData& model) {
  assert(FindSkinnedModelFault(model).empty());
  ModelText out;
  // Sections go out in a fixed order: vertices, faces, subsets and materials as in the static
  // text, then bones and clips.
  WriteVertices(out, model.vertices);
  WriteFaces(out, model.indices);
  WriteSubsets(out, model.subsets);
  WriteMaterials(out, model.materials);
  WriteBones(out, model.skeleton);
  WriteClips(out, model.skeleton);
  return out.Take();
}

bool WriteStaticModel(const std::string& path, const StaticModelData& model) {
  const std::string fault = FindStaticModelFault(model);
  // The text is built only for a model without a fault, and WriteFile then either prints the fault
  // or writes the file. In a debug build the check runs a second time inside StaticModelText.
  return WriteFile(path, fault, fault.empty() ? StaticModelText(model) : std::string());
}

bool WriteSkinnedModel(const std::string& path, const SkinnedModelData& model) {
  const std::string fault = FindSkinnedModelFault(model);
  // The skinned check covers bones and clips as well, and it gates the text the same way as the
  // static one.
  return WriteFile(path, fault, fault.empty() ? SkinnedModelText(model) : std::string());
}

}  // namespace modelgen
