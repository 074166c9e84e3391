// OpenGL queries: stream-out statistics through a transform-feedback primitive counter.

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

namespace {

// Whatever `kind` it is given, the query counts transform-feedback primitives written. `ended_`
// stays true after the first End, so GetData keeps returning the last finished result.
class GlQuery final : public Query {
 public:
  GlQuery(GlDevice& device, QueryKind kind) : Query(device, kind) {
    glCreateQueries(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, 1, &name_);
  }
  ~GlQuery() override {
    // A query destroyed between Begin and End is ended first.
    if (active_) glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    glDeleteQueries(1, &name_);
  }

  void Begin() override {
    if (active_) {
      Print(PrintArea::Gpu, "query Begin ignored: already begun\n");
      return;
    }
    glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, name_);
    active_ = true;
  }

  void End() override {
    if (!active_) return;
    glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    active_ = false;
    ended_ = true;
  }

  bool GetData(StreamOutStatistics* out) override {
    if (!ended_ || out == nullptr) return false;
    GLuint64 written = 0;
    // GL_QUERY_RESULT blocks until the result is available.
    glGetQueryObjectui64v(name_, GL_QUERY_RESULT, &written);  // waits for the draws
    out->primitivesWritten = written;
    return true;
  }

 private:
  GLuint name_ = 0;
  bool active_ = false;
  bool ended_ = false;
};

}  // namespace

Query* GlDevice::CreateQuery(QueryKind kind) { return new GlQuery(*this, kind); }

}  // namespace gpu
