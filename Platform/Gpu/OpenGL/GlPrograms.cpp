// OpenGL programs from GLSL stages, and the vertex arrays of input layouts.

#include "Core/Print.h"
#include "Platform/Gpu/InputSemantics.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"
#include "Platform/Gpu/OpenGL/GlFormat.h"

namespace gpu {

GlProgram::GlProgram(GlDevice& device, const ProgramDesc& desc, std::vector<ProgramInput> inputs, GLuint programName,
                     GLenum primitive)
    : Program(device, desc, std::move(inputs)), name(programName), feedbackPrimitive(primitive) {}

GlProgram::~GlProgram() { glDeleteProgram(name); }

GlInputLayout::GlInputLayout(GlDevice& device, std::vector<ResolvedInputElement> elements, GLuint vertexArray)
    : InputLayout(device, std::move(elements)), vao(vertexArray) {
  // The elements were moved into the base class, so this loop reads elements_ rather than the
  // emptied parameter. Only elements with a location of 0 or more set their slot's bit: elements
  // at slots 0 and 2 give a mask of 0b101.
  for (const ResolvedInputElement& element : elements_) {
    if (element.location >= 0) slotMask |= 1u << element.slot;
  }
}

GlInputLayout::~GlInputLayout() { glDeleteVertexArrays(1, &vao); }

namespace {

// Only used in compile error text. Any stage other than vertex or geometry is reported as
// "fragment".
const char* StageName(GLenum stage) {
  switch (stage) {
    case GL_VERTEX_SHADER: return "vertex";
    case GL_GEOMETRY_SHADER: return "geometry";
    default: return "fragment";
  }
}

// Compiles one stage; 0 with the log appended to `errors` on failure.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name, std::string* errors) {
  // "#version 450 core" is prepended only when the text "#version" appears nowhere in the source,
  // so a source that names a version anywhere is compiled exactly as given.
  std::string text = source.find("#version") == std::string::npos ? "#version 450 core\n" + source : source;
  GLuint shader = glCreateShader(stage);
  const char* str = text.c_str();
  glShaderSource(shader, 1, &str, nullptr);
  glCompileShader(shader);
  GLint ok = 0, length = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported log length counts the terminating null. A zero length still gets a one-byte
  // buffer so data() is writable, and the c_str() below stops at the first null, so no trailing
  // '\0' reaches `errors`.
  std::string log(length > 0 ? length : 1, '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  *errors += name + " (" + StageName(stage) + " stage):\n" + log.c_str();
  // Only a failed shader is deleted here; a compiled one is returned, and the caller deletes it
  // after linking.
  glDeleteShader(shader);
  return 0;
}

// Only scalar and vector signed and unsigned int types count. Float, matrix and any other type
// gives false.
bool IsIntegerType(GLenum type) {
  switch (type) {
    case GL_INT:
    case GL_INT_VEC2:
    case GL_INT_VEC3:
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4: return true;
    default: return false;
  }
}

// The program's vertex inputs; false with a message when one is not in the semantic table
// or two share a location.
bool ReadInputs(GLuint program, const std::string& name, std::vector<ProgramInput>* inputs, std::string* errors) {
  // `used` is a bitmask of the locations already claimed, so a second input that maps to the same
  // location is caught. Locations come from the same table BindSemanticLocations bound before
  // linking.
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
  uint32_t used = 0;
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(program, i, sizeof(buffer), nullptr, &size, &type, buffer);
    std::string attribute = buffer;
    // Built-in inputs such as gl_VertexID are reported as active attributes but are not fed from
    // vertex buffers, so they are skipped.
    if (attribute.compare(0, 3, "gl_") == 0) continue;
    int32_t location = AttributeLocation(attribute);
    // A negative location means the name is not in the semantic table. The first bad input ends
    // the scan, and the inputs pushed before it stay in `inputs`.
    if (location < 0 || (used & (1u << location))) {
      *errors += name + ": vertex input " + attribute +
                 (location < 0 ? " is not a known semantic name" : " shares its location with another input");
      return false;
    }
    used |= 1u << location;
    inputs->push_back({attribute, static_cast<uint32_t>(location), IsIntegerType(type)});
  }
  return true;
}

// Binds every name of the semantic table to its location (names the program lacks are ignored).
void BindSemanticLocations(GLuint program) {
  // Bindings only take effect at link time, so this must run before glLinkProgram. Binding a name
  // the program does not declare is allowed and has no effect.
  for (uint32_t i = 0; i < SemanticCount(); ++i) {
    const char* name = SemanticName(i);
    glBindAttribLocation(program, AttributeLocation(name), name);
  }
}

}  // namespace

// The steps run in this order: compile and attach the stages, bind semantic locations, declare
// stream-out varyings, link, delete the shaders, then read the inputs. Every failure message goes
// into `log`, which is printed, and it is copied to `errors` only when creation fails.
Program* GlDevice::CreateProgram(const ProgramDesc& desc, std::string* errors) {
  std::string log;
  GLuint program = glCreateProgram();
  // clang-format off
  struct Stage { GLenum kind; const std::string* source; } stages[] = {
      {GL_VERTEX_SHADER, &desc.vertexSource},
      {GL_GEOMETRY_SHADER, &desc.geometrySource},
      {GL_FRAGMENT_SHADER, &desc.fragmentSource}};
  // clang-format on
  std::vector<GLuint> shaders;
  // Only the vertex stage is required. Empty geometry or fragment sources are skipped, and with no
  // vertex source `ok` is already false, so the loop compiles nothing.
  bool ok = !desc.vertexSource.empty();
  if (!ok) log = desc.name + ": no vertex stage";
  for (const Stage& stage : stages) {
    // Once a stage fails, the later stages are not compiled, so the log holds only the first
    // compile error.
    if (!ok || stage.source->empty()) continue;
    GLuint shader = CompileStage(stage.kind, *stage.source, desc.name, &log);
    ok = shader != 0;
    if (ok) {
      glAttachShader(program, shader);
      shaders.push_back(shader);
    }
  }
  if (ok) {
    BindSemanticLocations(program);
    // Varyings must be declared before linking. They are captured interleaved into one buffer, and
    // the c_str pointers stay valid because `desc` outlives this call.
    std::vector<const char*> varyings;
    for (const std::string& v : desc.streamOutVaryings) varyings.push_back(v.c_str());
    if (!varyings.empty())
      glTransformFeedbackVaryings(program, static_cast<GLsizei>(varyings.size()), varyings.data(),
                                  GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    GLint linked = 0, length = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::string text(length > 0 ? length : 1, '\0');
      glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
      log += desc.name + " (link):\n" + text.c_str();
      ok = false;
    }
  }
  // Runs on success and failure alike. An attached shader is only flagged for deletion and is
  // freed with its program; the linked program does not need it.
  for (GLuint shader : shaders) glDeleteShader(shader);
  std::vector<ProgramInput> inputs;
  // Inputs are read only after a successful link. An unknown semantic or a location clash fails
  // the whole creation.
  if (ok) ok = ReadInputs(program, desc.name, &inputs, &log);
  if (!ok) {
    glDeleteProgram(program);
    if (errors) *errors = log;
    Print(PrintArea::Gpu, "program not created: %s\n", log.c_str());
    return nullptr;
  }
  GLenum feedbackPrimitive = 0;
  // A geometry stage outputs points, line strips or triangle strips. The strips become the list
  // primitives that transform feedback records: a line strip gives GL_LINES and anything else
  // gives GL_TRIANGLES. Without a geometry stage the value stays 0.
  if (!desc.geometrySource.empty()) {
    GLint type = 0;
    glGetProgramiv(program, GL_GEOMETRY_OUTPUT_TYPE, &type);
    feedbackPrimitive = type == GL_POINTS ? GL_POINTS : type == GL_LINE_STRIP ? GL_LINES : GL_TRIANGLES;
  }
  return new GlProgram(*this, desc, std::move(inputs), program, feedbackPrimitive);
}

// ResolveInputLayout checks the elements against the signature program. Elements left with a
// negative location are not read by it, and both this function and the layout constructor skip
// them.
InputLayout* GlDevice::CreateInputLayout(const InputElementDesc* elements, uint32_t count, const Program& signature) {
  std::vector<ResolvedInputElement> resolved;
  std::string error;
  if (!ResolveInputLayout(elements, count, signature, &resolved, &error)) {
    Print(PrintArea::Gpu, "input layout not created: %s\n", error.c_str());
    return nullptr;
  }
  GLuint vao = 0;
  glCreateVertexArrays(1, &vao);
  for (const ResolvedInputElement& element : resolved) {
    if (element.location < 0) continue;
    GLuint location = static_cast<GLuint>(element.location);
    GlFormat f = ToGl(element.format, false);
    GLint components = static_cast<GLint>(FormatComponents(element.format));
    glEnableVertexArrayAttrib(vao, location);
    if (FormatIsInteger(element.format))
      glVertexArrayAttribIFormat(vao, location, components, f.attribType, element.offset);
    else
      glVertexArrayAttribFormat(vao, location, components, f.attribType, f.normalized, element.offset);
    // The binding index equals the element's slot, so all attributes of one slot read from the
    // buffer bound at that index.
    glVertexArrayAttribBinding(vao, location, element.slot);
    // The divisor belongs to the binding, not the attribute, so when several elements share a slot
    // the last one's stepRate wins. 0 advances per vertex, and n advances once every n instances.
    glVertexArrayBindingDivisor(vao, element.slot, element.stepRate);
  }
  return new GlInputLayout(*this, std::move(resolved), vao);
}

}  // namespace gpu
