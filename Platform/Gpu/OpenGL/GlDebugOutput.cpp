// Driver debug output: errors printed with the layer's prefix and counted for the tests.
#include "Platform/Gpu/OpenGL/GlDebugOutput.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstring>

#include "Core/Print.h"
#include "Platform/Gpu/GpuErrors.h"

namespace gpu {

namespace {

// The driver may call back from its own thread when output is not synchronous.
std::atomic<unsigned> gErrorCount{0};
std::atomic<bool> gSynchronous{false};

const char* TypeName(GLenum type) { return type == GL_DEBUG_TYPE_ERROR ? "error" : "undefined behaviour"; }

void GLAPIENTRY OnDebugMessage(GLenum, GLenum type, GLuint id, GLenum, GLsizei length, const GLchar* message,
                               const void*) {
  ++gErrorCount;
  const int shown = length >= 0 ? length : static_cast<int>(std::strlen(message));
  Print(PrintArea::Gpu, "GL error (%s %u): %.*s\n", TypeName(type), id, shown, message);
  FlushPrinted();
}

}  // namespace

unsigned GetGpuErrorCount() { return gErrorCount.load(); }

void SetSynchronousGpuErrors(bool synchronous) { gSynchronous = synchronous; }

bool InstallGlDebugOutput() {
  if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return false;
  glEnable(GL_DEBUG_OUTPUT);
  if (gSynchronous) {
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  } else {
    glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  }
  // Only faults reach the callback: performance and portability notes are the driver's chatter,
  // and a shader that does not compile comes back as text from program creation already.
  glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
  for (GLenum type : {GLenum{GL_DEBUG_TYPE_ERROR}, GLenum{GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR}}) {
    glDebugMessageControl(GL_DONT_CARE, type, GL_DONT_CARE, 0, nullptr, GL_TRUE);
  }
  glDebugMessageControl(GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
  glDebugMessageCallback(&OnDebugMessage, nullptr);
  return true;
}

}  // namespace gpu
