// Linked shader programs (GLSL stages) and the vertex input layouts that feed them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gpu/DeviceChild.h"
#include "Platform/Gpu/GpuFormat.h"

namespace gpu {

// What a program may sample through one texture unit, counted in mip levels from the first
// level of the view bound there: a level 0-253, or one of these.
constexpr uint8_t kLevelNotSampled = 0xFE;  // the program does not sample the unit
constexpr uint8_t kAnyLevel = 0xFF;         // not bounded (an implicit or computed level of detail)

// GLSL 4.50 sources of one program. Vertex inputs must be named after the semantics of
// the input table (InputSemantics.h): they are bound to its fixed locations at link time.
struct ProgramDesc {
  std::string name;  // shown in messages (for example the effect file and pass)
  std::string vertexSource;
  std::string geometrySource;  // empty: no geometry stage
  std::string fragmentSource;  // empty: no fragment stage (depth-only or stream-out passes)
  // Outputs of the last vertex-processing stage written, interleaved in this order, to the
  // bound stream-out buffer. Empty: the program does not stream out.
  std::vector<std::string> streamOutVaryings;
  // By texture unit, the deepest level the stages sample there (see kAnyLevel); units past the
  // end are kAnyLevel. A device may leave mip levels no draw can reach unmade until one can.
  std::vector<uint8_t> deepestLevels;
  // By texture unit, the one level every read there samples (textureLod at a whole level, no
  // size query or texelFetch), else kAnyLevel. A device may read such a unit through a view of
  // that level alone with a sampler that has no mip filter: the same texels, filtered the same way.
  std::vector<uint8_t> onlyLevels;
};

// One vertex input a program reads.
struct ProgramInput {
  std::string name;        // the attribute name ("POSITION", "WORLD1")
  uint32_t location = 0;   // its fixed location
  bool isInteger = false;  // read as int/uint
};

// A linked program: every stage, ready to be bound and drawn with.
class Program : public DeviceChild {
 public:
  const std::string& Name() const { return name_; }
  const std::vector<ProgramInput>& Inputs() const { return inputs_; }
  // Locations the program reads, one bit each.
  uint32_t InputMask() const;
  bool HasFragmentStage() const { return hasFragment_; }
  bool StreamsOut() const { return streamsOut_; }
  // The deepest level the program samples through texture `unit` (ProgramDesc::deepestLevels).
  uint8_t DeepestLevel(uint32_t unit) const { return unit < deepestLevels_.size() ? deepestLevels_[unit] : kAnyLevel; }
  // The one level the program samples through texture `unit` (ProgramDesc::onlyLevels).
  uint8_t OnlyLevel(uint32_t unit) const { return unit < onlyLevels_.size() ? onlyLevels_[unit] : kAnyLevel; }

 protected:
  Program(Device& device, const ProgramDesc& desc, std::vector<ProgramInput> inputs);
  std::string name_;
  std::vector<ProgramInput> inputs_;
  bool hasFragment_, streamsOut_;
  std::vector<uint8_t> deepestLevels_, onlyLevels_;
};

enum class InputClassification : uint32_t { PerVertex, PerInstance };

// Offset meaning "right after the previous element of the same slot".
constexpr uint32_t kAppendAlignedElement = 0xFFFFFFFFu;

// One element of a vertex layout, as the renderer's layout tables give it.
struct InputElementDesc {
  const char* semanticName = nullptr;
  uint32_t semanticIndex = 0;
  Format format = Format::Unknown;
  uint32_t inputSlot = 0;
  uint32_t alignedByteOffset = 0;
  InputClassification slotClass = InputClassification::PerVertex;
  uint32_t instanceDataStepRate = 0;
};

// An element after creation: offset resolved and its attribute location found.
struct ResolvedInputElement {
  std::string attribute;  // semantic name with a non-zero index appended ("WORLD1")
  Format format = Format::Unknown;
  uint32_t slot = 0;
  uint32_t offset = 0;
  bool perInstance = false;
  uint32_t stepRate = 0;
  int32_t location = -1;  // -1: the name has no fixed location, no program can read it
};

// How vertex buffers are read: made once from an element table, checked against the
// inputs of one program, then usable with every program whose inputs it covers.
class InputLayout : public DeviceChild {
 public:
  const std::vector<ResolvedInputElement>& Elements() const { return elements_; }
  // True when every input of `program` is supplied with the matching kind (float or integer).
  bool Feeds(const Program& program) const;

 protected:
  InputLayout(Device& device, std::vector<ResolvedInputElement> elements);
  std::vector<ResolvedInputElement> elements_;
  uint32_t mask_ = 0, integerMask_ = 0;
};

// Resolves an element table against a program's inputs. Returns false and fills `error`
// when the table names a slot above 15, mixes per-vertex and per-instance data in one
// slot, or lacks (or gives the wrong kind for) an input the program reads.
bool ResolveInputLayout(const InputElementDesc* elements, uint32_t count, const Program& signature,
                        std::vector<ResolvedInputElement>* out, std::string* error);

}  // namespace gpu
