// The texture cache on the GL device: "none", cached failures, generated PNG files, arrays, the random texture.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Support/GpuTestSupport.h"
#include "Support/WorkingFolder.h"
#include "TiffFiles.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace gpu::test {
namespace {

// Each test gets a fresh WorkingFolder and an empty TextureCache; images are written under
// Assets/Textures, the folder named in the cache's messages.
class TextureCacheTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // stbi_write_png does not create folders, so the folder must exist before any test writes an
    // image into it.
    std::filesystem::create_directories("Assets/Textures");
  }

  // Writes a width x height PNG of one colour into Assets/Textures.
  static void WritePng(const std::string& name, int width, int height, Rgba colour) {
    std::vector<Rgba> pixels(static_cast<size_t>(width) * height, colour);
    // The stride is width * 4 because each Rgba is copied as four bytes. An ASSERT inside this
    // void helper returns only from the helper, and the calling test goes on.
    ASSERT_NE(stbi_write_png(("Assets/Textures/" + name).c_str(), width, height, 4, pixels.data(), width * 4), 0);
  }

  // The first texel of every slice of a 2-D texture array.
  std::vector<Rgba> FirstTexelOfEachSlice(Texture2D* array) {
    Texture2DDesc desc = array->Desc();
    // The array itself cannot be mapped, so an identical staging copy with CPU read access and no
    // bind flags is made and read back instead.
    desc.usage = Usage::Staging;
    desc.bindFlags = 0;
    desc.cpuAccessFlags = CpuAccessRead;
    GpuRef<Texture2D> staging = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
    device_->CopyResource(staging.Get(), array);
    std::vector<Rgba> texels;
    for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
      MappedSubresource mapped;
      // If a map fails, the loop stops and fewer texels are returned; the caller's size check then
      // reports it.
      if (!staging->Map(staging->Subresource(0, slice), MapType::Read, &mapped)) break;
      Rgba texel;
      // Only the first four bytes of the mapped slice are copied, which is texel (0, 0) of mip
      // level 0.
      std::memcpy(texel.data(), mapped.data, 4);
      texels.push_back(texel);
      staging->Unmap(staging->Subresource(0, slice));
    }
    return texels;
  }

  WorkingFolder folder_;
  TextureCache cache_;
};

// "none" gives null without creating an entry (Size stays 0), while "None" is looked up as a file;
// that lookup fails, and the failure is kept as an entry.
TEST_F(TextureCacheTest, NoneIsNullWithoutALookUpButNoneCapitalisedIsAName) {
  EXPECT_EQ(cache_.Get(device_.Get(), "none"), nullptr);
  EXPECT_EQ(cache_.Size(), 0u);
  EXPECT_EQ(cache_.Get(device_.Get(), "None"), nullptr);
  EXPECT_TRUE(cache_.Contains("None"));
}

TEST_F(TextureCacheTest, FailedLoadIsCachedAndTheDiskIsNotAskedAgain) {
  EXPECT_EQ(cache_.Get(device_.Get(), "Late.png"), nullptr);
  EXPECT_TRUE(cache_.Contains("Late.png"));
  WritePng("Late.png", 2, 2, {255, 0, 0, 255});
  // The failure from the first call is answered from the cache, so a file written afterwards is
  // never read.
  EXPECT_EQ(cache_.Get(device_.Get(), "Late.png"), nullptr);
  // A file that is not an image fails the same way.
  WorkingFolder::Write("Assets/Textures/Text.png", "not an image");
  // Bytes that are not an image give null just as a missing file does.
  EXPECT_EQ(cache_.Get(device_.Get(), "Text.png"), nullptr);
}

// A caller that says the failure in its own line about whoever named the file is told why, each
// time it asks, and nothing is printed; without asking, the first failure prints the texture
// layer's line. A TIFF that does not read says libtiff's reason there, not on stderr.
TEST_F(TextureCacheTest, AFailureIsToldToWhoAsksWhyAndPrintedOtherwise) {
  WorkingFolder::Write("Assets/Textures/Text.png", "not an image");
  WorkingFolder::Write("Assets/Textures/Text.tif", "not a tiff either");
  struct Row {
    const char* name;
    const char* why;
    const char* printed;  // when asked without why
  };
  const Row rows[] = {
      {"Missing.png", "cannot be opened", "Texture: cannot open \"Assets/Textures/Missing.png\"\n"},
      {"Missing.tif", "cannot be opened", "Texture: cannot open \"Assets/Textures/Missing.tif\"\n"},
      {"Text.png", "cannot be decoded (unknown image type)",
       "Texture: cannot decode \"Assets/Textures/Text.png\" (unknown image type)\n"},
  };
  for (const Row& row : rows) {
    // Each row gets two fresh caches, so the asked cache's stored failure cannot stop the unasked
    // cache from printing on its first lookup.
    TextureCache asked, unasked;
    std::string why;
    testing::internal::CaptureStdout();
    EXPECT_EQ(asked.Get(device_.Get(), row.name, &why), nullptr);
    EXPECT_EQ(why, row.why);
    why.clear();
    EXPECT_EQ(asked.Get(device_.Get(), row.name, &why), nullptr);
    // The second call is served from the cached failure, and it must still fill in the reason.
    EXPECT_EQ(why, row.why) << "the cached failure tells why again";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << row.name;
    testing::internal::CaptureStdout();
    EXPECT_EQ(unasked.Get(device_.Get(), row.name), nullptr);
    EXPECT_EQ(unasked.Get(device_.Get(), row.name), nullptr);
    // Two failing calls print a single line, so the message comes only from the first failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.printed);
  }
  std::string why;
  testing::internal::CaptureStderr();
  EXPECT_EQ(cache_.Get(device_.Get(), "Text.tif", &why), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // rfind(prefix, 0) == 0 checks that why starts with the prefix; the rest of the text is the
  // reason from libtiff. Capturing stderr shows that libtiff wrote nothing there.
  EXPECT_EQ(why.rfind("cannot be read as a TIFF image (", 0), 0u) << why;
}

TEST_F(TextureCacheTest, PngLoadsOnceWithItsTexelsAndAFullChain) {
  WritePng("Red.png", 4, 2, {200, 10, 20, 255});
  ShaderResourceView* view = cache_.Get(device_.Get(), "Red.png");
  ASSERT_NE(view, nullptr);
  Texture2D* texture = static_cast<Texture2D*>(view->GetResource());
  EXPECT_EQ(texture->Width(), 4u);
  EXPECT_EQ(texture->Height(), 2u);
  // A full chain for a 4x2 image is 4x2, 2x1, 1x1, which is three levels.
  EXPECT_EQ(texture->MipLevels(), 3u);
  EXPECT_EQ(texture->GetFormat(), Format::R8G8B8A8_Unorm);
  for (const Rgba& pixel : ReadPixels(texture)) EXPECT_EQ(pixel, (Rgba{200, 10, 20, 255}));
  EXPECT_EQ(ReadPixels(texture, 2)[0], (Rgba{200, 10, 20, 255}));
  // Gone from the disk: the cache answers from memory with the same view.
  std::filesystem::remove("Assets/Textures/Red.png");
  // The file is gone, yet the same view pointer comes back, so the entry is served without
  // touching the disk.
  EXPECT_EQ(cache_.Get(device_.Get(), "Red.png"), view);
}

TEST_F(TextureCacheTest, TiffLoadsThroughLibtiffUpright) {
  // Top row red, bottom row blue: the texture's first row must be the file's first row.
  const uint8_t rows[2][8] = {{255, 0, 0, 255, 255, 0, 0, 255}, {0, 0, 255, 255, 0, 0, 255, 255}};
  ASSERT_TRUE(graphics_test::WriteRgbaTiff("Assets/Textures/Flag.tif", 2, 2, &rows[0][0]));
  ShaderResourceView* view = cache_.Get(device_.Get(), "Flag.tif");
  ASSERT_NE(view, nullptr);
  Texture2D* texture = static_cast<Texture2D*>(view->GetResource());
  EXPECT_EQ(PixelAt(texture, 0, 0), (Rgba{255, 0, 0, 255}));
  // (1, 1) lies in the bottom row whichever argument PixelAt takes as the row, so a flipped load
  // would show blue at (0, 0).
  EXPECT_EQ(PixelAt(texture, 1, 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(TextureCacheTest, ArrayHoldsTheFilesInListOrder) {
  // All four colours differ, so any reordering of the slices shows up in the per-slice comparison.
  const Rgba colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    names.push_back("Slice" + std::to_string(i) + ".png");
    WritePng(names.back(), 8, 8, colours[i]);
  }
  ShaderResourceView* view = cache_.GetTextureArray(device_.Get(), "Slices", names);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Desc().dimension, ViewDimension::Texture2DArray);
  EXPECT_EQ(view->Desc().arraySize, 4u);
  Texture2D* array = static_cast<Texture2D*>(view->GetResource());
  EXPECT_EQ(array->ArraySize(), 4u);
  const std::vector<Rgba> texels = FirstTexelOfEachSlice(array);
  ASSERT_EQ(texels.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(texels[i], colours[i]) << i;
  // Once "Slices" is cached, the name alone finds the entry and the empty list is not checked; an
  // uncached empty list is refused, as the test below shows.
  EXPECT_EQ(cache_.GetTextureArray(device_.Get(), "Slices", {}), view);
}

TEST_F(TextureCacheTest, ArrayNameOfATextureSharesItsEntry) {
  WritePng("Dust.png", 2, 2, {1, 2, 3, 4});
  ShaderResourceView* texture = cache_.Get(device_.Get(), "Dust.png");
  ASSERT_NE(texture, nullptr);
  // An array name that matches a cached single texture returns that texture's view, and the file
  // list is ignored.
  EXPECT_EQ(cache_.GetTextureArray(device_.Get(), "Dust.png", {"Other.png"}), texture);
}

TEST_F(TextureCacheTest, ArrayRefusesEmptyListsMissingFilesAndMixedSizes) {
  WritePng("A.png", 4, 4, {1, 1, 1, 1});
  WritePng("B.png", 8, 8, {2, 2, 2, 2});
  // These are an empty list, a list with a missing file, and slices of 4x4 and 8x8. Each prints a
  // line naming the array and leaves no entry, unlike single-file failures, which are cached.
  const std::vector<std::vector<std::string>> lists = {{}, {"A.png", "Missing.png"}, {"A.png", "B.png"}};
  for (const std::vector<std::string>& list : lists) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache_.GetTextureArray(device_.Get(), "Broken", list), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Texture: array \"Broken\""), std::string::npos);
    EXPECT_FALSE(cache_.Contains("Broken"));
  }
}

TEST(RandomTextureValues, EveryRandOutputMapsIntoMinusOneToOne) {
  struct Case {
    int r;
    float expected;
  } cases[] = {{0, -1.0f}, {32767, 1.0f}, {16383, -0.0000305f}, {16384, 0.0000305f}, {32768, -1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(TextureCache::RandomComponent(c.r), c.expected, 2e-6f) << c.r;
  EXPECT_NE(TextureCache::RandomComponent(16383), 0.0f);
  EXPECT_NE(TextureCache::RandomComponent(16384), 0.0f);
  // RAND_MAX differs between platforms, so several large inputs are checked against the bounds.
  for (int r : {RAND_MAX, RAND_MAX - 1, 65535, 1 << 20, INT_MAX / 3}) {
    EXPECT_GE(TextureCache::RandomComponent(r), -1.0f) << r;
    EXPECT_LE(TextureCache::RandomComponent(r), 1.0f) << r;
  }
}

TEST_F(TextureCacheTest, RandomTextureIsANewImmutableOneDimensionalFloatTextureInRange) {
  // A fixed seed makes the texture's values the same from run to run.
  std::srand(7);
  GpuRef<ShaderResourceView> view = GpuRef<ShaderResourceView>::Adopt(TextureCache::CreateRandomTexture(device_.Get()));
  ASSERT_TRUE(view);
  // Creating the random texture adds nothing to the cache.
  EXPECT_EQ(cache_.Size(), 0u);
  Texture* texture = view->GetResource();
  // This is an ASSERT because the static_cast to Texture1D below is valid only for a
  // one-dimensional resource.
  ASSERT_EQ(texture->Dimension(), ResourceDimension::Texture1D);
  EXPECT_EQ(texture->Width(), 1024u);
  EXPECT_EQ(texture->MipLevels(), 1u);
  EXPECT_EQ(texture->GetFormat(), Format::R32G32B32A32_Float);
  EXPECT_EQ(texture->GetUsage(), Usage::Immutable);
  Texture1DDesc desc = static_cast<Texture1D*>(texture)->Desc();
  desc.usage = Usage::Staging;
  desc.bindFlags = 0;
  desc.cpuAccessFlags = CpuAccessRead;
  GpuRef<Texture1D> staging = GpuRef<Texture1D>::Adopt(device_->CreateTexture1D(desc, nullptr));
  device_->CopyResource(staging.Get(), texture);
  MappedSubresource mapped;
  ASSERT_TRUE(staging->Map(0, MapType::Read, &mapped));
  const float* values = static_cast<const float*>(mapped.data);
  float low = 2.0f, high = -2.0f;
  // 1024 texels times four float components each.
  for (int i = 0; i < 1024 * 4; ++i) {
    low = std::min(low, values[i]);
    high = std::max(high, values[i]);
  }
  staging->Unmap(0);
  EXPECT_GE(low, -1.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, -0.9f);  // spread over the range, not stuck at one value
  EXPECT_GT(high, 0.9f);
  GpuRef<ShaderResourceView> second =
      GpuRef<ShaderResourceView>::Adopt(TextureCache::CreateRandomTexture(device_.Get()));
  // A second call makes a new view, so the texture is never shared between calls.
  EXPECT_NE(second.Get(), view.Get());
}

}  // namespace
}  // namespace gpu::test
