// Internal to the recording back end: the objects a RecordingDevice hands out.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu::recording {

// Logs its own destruction and leaves the device's name table.
template <class Base>
class Recorded : public Base {
 public:
  // Forwards the remaining arguments to Base's constructor, then registers this object with the
  // device so it gets the next "#n" name; the number is also kept in id_ for the destruction line.
  template <class... Args>
  explicit Recorded(RecordingDevice& device, Args&&... args) : Base(device, std::forward<Args>(args)...) {
    id_ = device.Register(this);
  }
  // Note checks only whether logging is on, not shutdown, so a destruction still leaves "Destroy
  // #n" after OnShutdown; the pointer then leaves the device's name table.
  ~Recorded() override {
    auto& device = static_cast<RecordingDevice&>(this->GetDevice());
    device.Note("Destroy #" + std::to_string(id_));
    device.Forget(this);
  }

 private:
  uint32_t id_ = 0;
};

class RecBuffer final : public Recorded<Buffer> {
 public:
  // The byte store is byteWidth zero bytes from the start; Map hands out a pointer into it, so
  // whatever the caller writes through the mapping stays here for inspection.
  RecBuffer(RecordingDevice& device, const BufferDesc& desc) : Recorded(device, desc), bytes(desc.byteWidth, 0) {}

  void* Map(MapType type) override {
    auto& device = static_cast<RecordingDevice&>(GetDevice());
    // A map is allowed only when the buffer is not already mapped and the type suits its usage:
    // Dynamic takes WriteDiscard or WriteNoOverwrite, Staging takes Read, Write or ReadWrite, and
    // any other usage is always refused. For example, Map(Read) on a Dynamic buffer logs "Map #3
    // type=<n> refused" and returns null.
    bool ok =
        !mapped &&
        ((desc_.usage == Usage::Dynamic && (type == MapType::WriteDiscard || type == MapType::WriteNoOverwrite)) ||
         (desc_.usage == Usage::Staging &&
          (type == MapType::Read || type == MapType::Write || type == MapType::ReadWrite)));
    device.Note("Map " + device.NameOf(this) + " type=" + std::to_string(static_cast<int>(type)) +
                (ok ? "" : " refused"));
    if (!ok) return nullptr;
    // WriteDiscard zeroes the whole store so earlier contents do not show through;
    // WriteNoOverwrite keeps them.
    if (type == MapType::WriteDiscard) std::fill(bytes.begin(), bytes.end(), 0);
    // Set so a second Map before Unmap is refused.
    mapped = true;
    return bytes.data();
  }

  void Unmap() override {
    // Unmap of a buffer that is not mapped does nothing and logs nothing.
    if (!mapped) return;
    mapped = false;
    auto& device = static_cast<RecordingDevice&>(GetDevice());
    device.Note("Unmap " + device.NameOf(this));
  }

  std::vector<uint8_t> bytes;
  bool mapped = false;
};

template <class Base, class DescT>
class RecTexture final : public Recorded<Base> {
 public:
  RecTexture(RecordingDevice& device, const DescT& desc, uint32_t mips) : Recorded<Base>(device, desc, mips) {}
  // Only the upload is logged; the data and pitch are ignored, so texture contents are not kept.
  void UploadMapped(uint32_t subresource, const void*, uint32_t) override {
    auto& device = static_cast<RecordingDevice&>(this->GetDevice());
    device.Note("Unmap " + device.NameOf(this) + " subresource=" + std::to_string(subresource));
  }
};

template <class Base, class DescT>
class RecView final : public Recorded<Base> {
 public:
  RecView(RecordingDevice& device, Texture& texture, const DescT& desc) : Recorded<Base>(device, texture, desc) {}
};

template <class Base, class DescT>
class RecState final : public Recorded<Base> {
 public:
  RecState(RecordingDevice& device, const DescT& desc) : Recorded<Base>(device, desc) {}
};

class RecProgram final : public Recorded<Program> {
 public:
  RecProgram(RecordingDevice& device, const ProgramDesc& desc, std::vector<ProgramInput> inputs)
      : Recorded(device, desc, std::move(inputs)) {}
};

class RecInputLayout final : public Recorded<InputLayout> {
 public:
  RecInputLayout(RecordingDevice& device, std::vector<ResolvedInputElement> elements)
      : Recorded(device, std::move(elements)) {}
};

class RecSwapChain final : public Recorded<SwapChain> {
 public:
  RecSwapChain(RecordingDevice& device, const SwapChainDesc& desc) : Recorded(device, desc) {
    // Full-screen state starts from the description, and the back buffer exists from construction
    // so GetBuffer(0) works at once.
    fullscreen_ = !desc.windowed;
    MakeBackBuffer();
  }

  Texture2D* GetBuffer(uint32_t index) override {
    // Only index 0 exists, whatever bufferCount says; the caller receives an added reference and
    // must release it.
    if (index != 0) return nullptr;
    backBuffer_->AddRef();
    return backBuffer_.Get();
  }

  bool ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format) override {
    Dev().Note("ResizeBuffers " + Dev().NameOf(this) + " " + std::to_string(bufferCount) + " " + std::to_string(width) +
               "x" + std::to_string(height) + " " + FormatName(format));
    // The request is logged before the check, so a refused size still shows; for example
    // ResizeBuffers(2, 0, 600, ...) logs and returns false with the back buffer and desc_
    // unchanged. bufferCount is only logged, never stored.
    if (width == 0 || height == 0) return false;
    desc_.width = width;
    desc_.height = height;
    if (format != Format::Unknown) desc_.format = format;
    // The swap chain's reference to the old back buffer is replaced; views of the old texture keep
    // it alive but no longer reach the window.
    MakeBackBuffer();
    return true;
  }

  bool SetFullscreenState(bool fullscreen) override {
    Dev().Note("SetFullscreenState " + Dev().NameOf(this) + " " + std::to_string(fullscreen));
    fullscreen_ = fullscreen;
    return true;
  }

  bool GetFullscreenState() const override { return fullscreen_; }

  PresentStatus Present(uint32_t syncInterval) override {
    Dev().Note("Present " + Dev().NameOf(this) + " " + std::to_string(syncInterval));
    // Returns whatever SetPresentStatus last set, so tests can drive the Occluded and Failed
    // paths.
    return Dev().PresentStatusToReturn();
  }

 private:
  RecordingDevice& Dev() const { return static_cast<RecordingDevice&>(GetDevice()); }
  void MakeBackBuffer() {
    Texture2DDesc t;
    t.width = desc_.width;
    t.height = desc_.height;
    t.format = desc_.format;
    t.sampleCount = desc_.sampleCount;
    t.sampleQuality = desc_.sampleQuality;
    t.bindFlags = BindRenderTarget | BindShaderResource;
    // Made through the device's own CreateTexture2D, so the back buffer gets its own "#n" name and
    // creation line; Adopt takes the reference that call returns.
    backBuffer_ = GpuRef<Texture2D>::Adopt(Dev().CreateTexture2D(t, nullptr));
  }
  GpuRef<Texture2D> backBuffer_;
  bool fullscreen_ = false;
};

// Logs Begin and End; the recording device draws nothing, so it has nothing to report.
class RecQuery final : public Recorded<Query> {
 public:
  RecQuery(RecordingDevice& device, QueryKind kind) : Recorded(device, kind) {}
  void Begin() override { Log("BeginQuery "); }
  void End() override { Log("EndQuery "); }
  bool GetData(StreamOutStatistics*) override { return false; }

 private:
  void Log(const char* what) {
    auto& device = static_cast<RecordingDevice&>(GetDevice());
    // The prefixes end in a space, so lines read "BeginQuery #7".
    device.Note(what + device.NameOf(this));
  }
};

// Vertex inputs from `in TYPE NAME;` declarations at the top of a vertex source; empty
// with `error` set when a name is not in the semantic table.
std::vector<ProgramInput> ParseVertexInputs(const std::string& source, std::string* error);

}  // namespace gpu::recording
