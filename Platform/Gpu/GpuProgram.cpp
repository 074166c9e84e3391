// Programs and input layouts: the checks that a layout feeds a program.
#include "Platform/Gpu/GpuProgram.h"

#include "Platform/Gpu/InputSemantics.h"

namespace gpu {

// hasFragment_ is true when a fragment source is given, and streamsOut_ is true when any
// stream-out varying is listed. Both level tables are kept as given; DeepestLevel and OnlyLevel
// return kAnyLevel for units past their ends.
Program::Program(Device& device, const ProgramDesc& desc, std::vector<ProgramInput> inputs)
    : DeviceChild(device),
      name_(desc.name),
      inputs_(std::move(inputs)),
      hasFragment_(!desc.fragmentSource.empty()),
      streamsOut_(!desc.streamOutVaryings.empty()),
      deepestLevels_(desc.deepestLevels),
      onlyLevels_(desc.onlyLevels) {}

uint32_t Program::InputMask() const {
  uint32_t mask = 0;
  // ORs one bit per input location, so inputs that share a location give a single bit. For
  // example, POSITION at 0 and TEXCOORD at 2 give 0b101 = 5.
  for (const ProgramInput& input : inputs_) mask |= 1u << input.location;
  return mask;
}

InputLayout::InputLayout(Device& device, std::vector<ResolvedInputElement> elements)
    : DeviceChild(device), elements_(std::move(elements)) {
  for (const ResolvedInputElement& element : elements_) {
    // Elements whose name has no fixed location (-1) add no bit, so Feeds can never count them as
    // supplying an input.
    if (element.location < 0) continue;
    mask_ |= 1u << element.location;
    // Marks the integer-format locations so that Feeds can compare the kind of each input as well
    // as its presence.
    if (FormatIsInteger(element.format)) integerMask_ |= 1u << element.location;
  }
}

// Works by location rather than by name: any element at an input's location supplies it, even one
// with another name that shares the location (WORLD and WEIGHTSA both use 5). A program with no
// inputs is always fed.
bool InputLayout::Feeds(const Program& program) const {
  for (const ProgramInput& input : program.Inputs()) {
    uint32_t bit = 1u << input.location;
    if (!(mask_ & bit)) return false;
    // Fails when the two kinds differ, such as an integer-format element at a location the program
    // reads as float.
    if (((integerMask_ & bit) != 0) != input.isInteger) return false;
  }
  return true;
}

bool ResolveInputLayout(const InputElementDesc* elements, uint32_t count, const Program& signature,
                        std::vector<ResolvedInputElement>* out, std::string* error) {
  // The first pass resolves each element in order; the second checks that every signature input is
  // present. On failure, `out` keeps the elements resolved so far.
  out->clear();
  uint32_t nextOffset[kMaxInputSlots] = {};
  int32_t slotClass[kMaxInputSlots];
  uint32_t slotStep[kMaxInputSlots] = {};
  // slotClass -1 means no element in that slot yet; 0 means per-vertex and 1 means per-instance.
  for (int32_t& c : slotClass) c = -1;
  for (uint32_t i = 0; i < count; ++i) {
    const InputElementDesc& in = elements[i];
    ResolvedInputElement element;
    element.attribute = AttributeName(in.semanticName, in.semanticIndex);
    // A format of zero bytes counts as bad, because the appended offsets below depend on the size.
    if (in.inputSlot >= kMaxInputSlots || FormatBytes(in.format) == 0) {
      *error = "element " + element.attribute + " has a bad slot or format";
      return false;
    }
    element.format = in.format;
    element.slot = in.inputSlot;
    // Appended elements start where the previous element of that slot ended, with no padding. If
    // the last element sat at offset 0 and took 12 bytes, the next one gets offset 12.
    element.offset = in.alignedByteOffset == kAppendAlignedElement ? nextOffset[in.inputSlot] : in.alignedByteOffset;
    element.perInstance = in.slotClass == InputClassification::PerInstance;
    // Per-vertex elements get step rate 0 whatever the desc says, so the slot check below compares
    // only per-instance rates.
    element.stepRate = element.perInstance ? in.instanceDataStepRate : 0;
    element.location = AttributeLocation(element.attribute);
    // Tracks the end of this element even when its offset was explicit, so a later append
    // continues from there.
    nextOffset[in.inputSlot] = element.offset + FormatBytes(in.format);
    int32_t& cls = slotClass[in.inputSlot];
    // The first element of a slot fixes its class and step rate. Later elements must match both,
    // so per-instance step rates of 1 and 2 in one slot also fail here.
    if (cls >= 0 && (cls != static_cast<int32_t>(element.perInstance) || slotStep[in.inputSlot] != element.stepRate)) {
      *error = "slot " + std::to_string(in.inputSlot) + " mixes per-vertex and per-instance data";
      return false;
    }
    cls = element.perInstance;
    slotStep[in.inputSlot] = element.stepRate;
    out->push_back(std::move(element));
  }
  for (const ProgramInput& input : signature.Inputs()) {
    const ResolvedInputElement* found = nullptr;
    for (const ResolvedInputElement& element : *out) {
      // There is no break, so when names repeat the last matching element wins.
      if (element.attribute == input.name) found = &element;
    }
    if (found == nullptr) {
      *error = "no element for input " + input.name + " of \"" + signature.Name() + "\"";
      return false;
    }
    if (FormatIsInteger(found->format) != input.isInteger) {
      *error = "element " + input.name + " has format " + FormatName(found->format) + ", \"" + signature.Name() +
               "\" reads it as " + (input.isInteger ? "integer" : "float");
      return false;
    }
  }
  return true;
}

}  // namespace gpu
