// The printed-line helper: area prefixes, raw texts kept byte for byte, whole lines across threads.
#include "Core/Print.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every area is made by casting each index from 0 up to kPrintAreaCount - 1, so this relies on the
// enum being numbered without gaps from zero.
std::vector<PrintArea> AllAreas() {
  std::vector<PrintArea> areas;
  for (int i = 0; i < kPrintAreaCount; ++i) areas.push_back(static_cast<PrintArea>(i));
  return areas;
}

struct AreaPrefix {
  PrintArea area;
  const char* prefix;
};

// Each case formats a string, an unsigned and a negative int, so a wrong conversion shows up as
// well as a wrong prefix; Gpu, for example, must give "GPU: \"Crate\" has 3 of -4\n".
TEST(PrintTest, AnAreaPrintsItsPrefixBeforeTheFormattedText) {
  const AreaPrefix cases[] = {
      {PrintArea::Gpu, "GPU: "},           {PrintArea::Scripting, "Scripting: "},
      {PrintArea::Window, "Window: "},     {PrintArea::ModelManager, "ModelManager: "},
      {PrintArea::Database, "Database: "}, {PrintArea::Pads, "Pads: "},
  };
  for (const AreaPrefix& c : cases) {
    testing::internal::CaptureStdout();
    Print(c.area, "\"%s\" has %u of %d\n", "Crate", 3u, -4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.prefix) + "\"Crate\" has 3 of -4\n");
  }
}

TEST(PrintTest, EveryAreaPrintsAPrefixOfItsOwn) {
  std::set<std::string> seen;
  for (PrintArea area : AllAreas()) {
    const std::string name = PrintAreaName(area);
    EXPECT_FALSE(name.empty());
    // The prefix is the name followed by ": ", so a name holding either of those characters could
    // not be told apart from its separator.
    EXPECT_EQ(name.find_first_of(": "), std::string::npos) << name;
    // insert reports false for a name already seen, which is how two areas sharing a name is
    // caught.
    EXPECT_TRUE(seen.insert(name).second) << name << " names two areas";

    testing::internal::CaptureStdout();
    Print(area, "x\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), name + ": x\n");
  }
}

TEST(PrintTest, RawFormsPrintTheTextUnchanged) {
  testing::internal::CaptureStdout();
  PrintRaw("Attempt to unload level that does not exist yet!\n");
  // The raw forms format like printf but add no area prefix, and the third text shows that no
  // newline is added either.
  PrintRaw(" arg count is %d\n", 3);
  PrintRaw("Wrong number of args passed to set database!");
  // The length of 13 is given so the embedded NUL and the bytes after it are kept; the text must
  // be written by its length and not cut at the NUL, and the empty text that follows adds nothing.
  PrintRawText(std::string("Hey Guys!a\0b\n", 13));
  PrintRawText("");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Attempt to unload level that does not exist yet!\n arg count is 3\n"
            "Wrong number of args passed to set database!" +
                std::string("Hey Guys!a\0b\n", 13));
}

// A 10000-byte path checks that neither the prefixed form nor the raw form cuts a long formatted
// line short.
TEST(PrintTest, ALongLineIsPrintedWhole) {
  const std::string path(10000, 'p');
  testing::internal::CaptureStdout();
  Print(PrintArea::Texture, "cannot open \"%s\"\n", path.c_str());
  PrintRaw("%s|\n", path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture: cannot open \"" + path + "\"\n" + path + "|\n");
}

// Two threads each print 2000 lines of 200 identical bytes, and every line read back must be
// exactly one of the two whole lines.
TEST(PrintTest, LinesFromTwoThreadsNeverMix) {
  constexpr int kLines = 2000;
  testing::internal::CaptureStdout();
  auto printLines = [](PrintArea area, char fill) {
    const std::string body(200, fill);
    for (int i = 0; i < kLines; ++i) Print(area, "%s\n", body.c_str());
  };
  std::thread first(printLines, PrintArea::FolderWatcher, 'a');
  std::thread second(printLines, PrintArea::Gpu, 'b');
  first.join();
  second.join();
  // Flushing before the capture is read makes sure any printed lines still held back reach the
  // captured output.
  FlushPrinted();
  std::istringstream out(testing::internal::GetCapturedStdout());
  const std::string watcherLine = "FolderWatcher: " + std::string(200, 'a');
  const std::string gpuLine = "GPU: " + std::string(200, 'b');
  int watcher = 0;
  int gpu = 0;
  for (std::string line; std::getline(out, line);) {
    if (line == watcherLine) {
      ++watcher;
    } else if (line == gpuLine) {
      ++gpu;
    } else {
      // One report is enough, since the lines after a mixed one no longer line up.
      ADD_FAILURE() << "a mixed line: " << line.substr(0, 80);
      break;
    }
  }
  // Both counts must be exact, so a lost line or one split in two fails here even when no mixed
  // line was found.
  EXPECT_EQ(watcher, kLines);
  EXPECT_EQ(gpu, kLines);
}

}  // namespace
