// The XML dialect: file joining and comments, value conversion, nesting, duplicates, malformed text.
#include "Core/xmlParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"
#include "Support/Pools.h"
#include "Support/TempFolder.h"

using namespace DirectX;

namespace {

class XmlParserTest : public PoolTest {
 protected:
  // Writes `contents` to a new file in the test's temporary folder and returns its path.
  std::string WriteFile(const std::string& contents) {
    const std::string name = "file" + std::to_string(++files_) + ".xml";
    folder_.Write(name, contents);
    return folder_ / name;
  }
  void Parse(const std::string& text) {
    XmlParser parser;
    parser.SetText(text, "test");
    parser.ParseElement(db_.get());
  }
  std::vector<std::string> Keys(Database& db) {
    Database::EntryList entries;
    db.GetEntries(entries);
    std::vector<std::string> names;
    for (auto& entry : entries) names.push_back(entry.first);
    return names;
  }
  void SetUp() override { db_ = std::make_unique<Database>(); }
  void TearDown() override { db_.reset(); }
  std::unique_ptr<Database> db_;
  TempFolder folder_;
  int files_ = 0;
};

TEST_F(XmlParserTest, ReadsANestedFileIntoTheDatabase) {
  LoadXml(std::string(std::getenv("HP_FIXTURES")) + "/Xml/Transform.xml", db_.get());
  DataHandle<Database> transform = db_->GetHandle<Database>("Transform");
  ASSERT_TRUE(transform.IsValid());
  EXPECT_EQ(transform->GetFullPath(), "Transform");
  EXPECT_FLOAT_EQ(*transform->GetHandle<float>("PositionX"), 1.5f);
  const Vector4 color = *transform->GetHandle<Vector4>("Color");
  EXPECT_EQ(color.x, 1.0f);
  EXPECT_EQ(color.y, 0.5f);
  EXPECT_EQ(color.z, 0.0f);
  EXPECT_EQ(color.w, 0.0f);
}

TEST_F(XmlParserTest, CarriageReturnsBeforeLineFeedsAreDropped) {
  LoadXml(std::string(std::getenv("HP_FIXTURES")) + "/Xml/Crlf.xml", db_.get());
  DataHandle<Database> crlf = db_->GetHandle<Database>("Crlf");
  ASSERT_TRUE(crlf.IsValid());
  EXPECT_EQ(*crlf->GetHandle<std::string>("Title"), "Hot Potato");
  EXPECT_EQ(*crlf->GetHandle<int>("Count"), 3);
}

TEST_F(XmlParserTest, CommentLinesVanishWholeAndLinesJoinWithoutSpaces) {
  const std::string path = WriteFile(
      "<!-- only a comment -->\n"
      "<!-- one-line comment --><int name=\"Hidden\">1</int>\n"
      "<!-- a comment\n"
      "<int name=\"AlsoHidden\">2</int>\n"
      "   still comment -->\n"
      "\n"
      "\t<string name=\"Split\">Hot\n"
      "   Potato</string>\n"
      "<string name=\"Words\">two words</string>\n");
  LoadXml(path, db_.get());
  EXPECT_EQ(Keys(*db_), (std::vector<std::string>{"Split", "Words"}));
  EXPECT_EQ(*db_->GetHandle<std::string>("Split"), "HotPotato");
  EXPECT_EQ(*db_->GetHandle<std::string>("Words"), "two words");
}

TEST_F(XmlParserTest, ACommentOnlyFileChangesNothing) {
  db_->Add<int>(1, "Kept");
  LoadXml(WriteFile("<!-- nothing\nhere -->\n"), db_.get());
  EXPECT_EQ(Keys(*db_), std::vector<std::string>{"Kept"});
}

TEST_F(XmlParserTest, ValuesConvertByElementType) {
  Parse(
      "<int name=\"I\">7.9</int><float name=\"F\">1e3</float><double name=\"D\"> -2.25 tail</double>"
      "<char name=\"C\">  xyz</char><xmfloat4 name=\"X\">1 2 3 4</xmfloat4><vec4 name=\"V\">1 2 3 4</vec4>"
      "<xmmatrix4 name=\"M\">9 9 9</xmmatrix4><std::vector name=\"S\">ignored</std::vector>"
      "<int name=\"Bad\">abc</int><float name=\"Empty\"></float>");
  EXPECT_EQ(*db_->GetHandle<int>("I"), 7);
  EXPECT_EQ(*db_->GetHandle<float>("F"), 1000.0f);
  EXPECT_EQ(*db_->GetHandle<double>("D"), -2.25);
  EXPECT_EQ(*db_->GetHandle<char>("C"), 'x');
  const XMFLOAT4 x = *db_->GetHandle<XMFLOAT4>("X");
  EXPECT_EQ(x.w, 4.0f);
  EXPECT_EQ(db_->GetHandle<Vector4>("V")->w, 0.0f) << "the fourth number is ignored";
  const XMMATRIX m = *db_->GetHandle<XMMATRIX>("M");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m(r, c), r == c ? 1.0f : 0.0f);
  EXPECT_TRUE(db_->GetHandle<std::vector<XMFLOAT4X4>>("S")->empty());
  EXPECT_EQ(*db_->GetHandle<int>("Bad"), 0) << "a number that does not read is 0";
  EXPECT_EQ(*db_->GetHandle<float>("Empty"), 0.0f);
}

// Number text that does not read whole as its kind keeps what it reads as, and each such element
// gets one line naming the file, the element and the text; whole numbers, a text element and a
// char get none. A read kept quiet reads the same and says nothing.
TEST_F(XmlParserTest, NumberTextThatDoesNotReadWholeIsNamedOncePerElement) {
  const std::string path = WriteFile(
      "<Database name=\"Box\">\n"
      "  <vec4 name=\"Scale\">1e39 1 1</vec4>\n"
      "  <double name=\"PositionX\">nan</double>\n"
      "  <int name=\"Count\">12abc</int>\n"
      "  <xmfloat4 name=\"Colour\">0.5 0.5 0.5 1</xmfloat4>\n"
      "  <double name=\"PositionY\"> 2.5 </double>\n"
      "  <string name=\"Label\">1e39</string>\n"
      "  <char name=\"Align\">Centre</char>\n"
      "</Database>\n");
  const auto expectValues = [](Database& db) {
    DataHandle<Database> box = db.GetHandle<Database>("Box");
    ASSERT_TRUE(box.IsValid());
    const Vector4 scale = *box->GetHandle<Vector4>("Scale");
    EXPECT_EQ(scale.x, 0.0f);
    EXPECT_EQ(scale.y, 0.0f) << "every field after the one that does not read is 0";
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_EQ(*box->GetHandle<double>("PositionX"), 0.0);
    EXPECT_EQ(*box->GetHandle<int>("Count"), 12);
    EXPECT_EQ(box->GetHandle<XMFLOAT4>("Colour")->w, 1.0f);
    EXPECT_EQ(*box->GetHandle<double>("PositionY"), 2.5);
    EXPECT_EQ(*box->GetHandle<std::string>("Label"), "1e39");
  };
  testing::internal::CaptureStdout();
  LoadXml(path, db_.get());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Database: \"" + path +
                "\": <vec4 name=\"Scale\"> \"1e39 1 1\": field 1 does not read as a float; read as 0 0 0\n"
                "Database: \"" +
                path +
                "\": <double name=\"PositionX\"> \"nan\": field 1 does not read as a double; read as 0\n"
                "Database: \"" +
                path + "\": <int name=\"Count\"> \"12abc\": \"abc\" after field 1 is not read; read as 12\n");
  expectValues(*db_);

  Database again;
  XmlParser quiet;
  quiet.KeepNumberTextQuiet();
  testing::internal::CaptureStdout();
  quiet.ReadFile(path);
  quiet.ParseElement(&again);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  expectValues(again);
}

TEST_F(XmlParserTest, LaterDuplicatesReplaceEarlierOnes) {
  Parse(
      "<int name=\"A\">1</int><int name=\"B\">2</int><int name=\"A\">3</int>"
      "<Database name=\"Sub\"><int name=\"Old\">1</int></Database>"
      "<Database name=\"Sub\"><int name=\"New\">2</int></Database>");
  EXPECT_EQ(Keys(*db_), (std::vector<std::string>{"B", "A", "Sub"}));
  EXPECT_EQ(*db_->GetHandle<int>("A"), 3);
  EXPECT_EQ(Keys(*db_->GetHandle<Database>("Sub")), std::vector<std::string>{"New"});
}

// A caller that asks hears of each database that replaces a database of its name, with the parent
// it is replaced in, before the replacement; values, first occurrences and a database taking a
// value's place are not reported, and the file reads as without the report.
TEST_F(XmlParserTest, ADatabaseReplacingADatabaseIsReportedWithItsParent) {
  std::vector<std::string> reported;
  XmlParser parser;
  parser.ReportReplacedDatabases([&reported](const Database& parent, std::string_view name) {
    // The earlier database is still there when the report comes.
    const bool earlierHeld = parent.GetType(std::string(name)) == META_DATABASE;
    reported.push_back(parent.GetName() + ":" + std::string(name) + (earlierHeld ? "" : " (already gone)"));
  });
  parser.SetText(
      "<Database name=\"Objects\">"
      "<Database name=\"Crate\"><int name=\"Id\">1</int><int name=\"Id\">2</int></Database>"
      "<Database name=\"Lamp\"><Database name=\"Light\"></Database><Database name=\"Light\"></Database></Database>"
      "<Database name=\"Crate\"><int name=\"Id\">3</int></Database>"
      "<int name=\"Stray\">4</int><Database name=\"Stray\"></Database>"
      "<Database name=\"Crate\"><int name=\"Id\">5</int></Database>"
      "</Database>",
      "test");
  parser.ParseElement(db_.get());
  EXPECT_EQ(reported, (std::vector<std::string>{"Lamp:Light", "Objects:Crate", "Objects:Crate"}));
  DataHandle<Database> objects = db_->GetHandle<Database>("Objects");
  ASSERT_TRUE(objects.IsValid());
  EXPECT_EQ(Keys(*objects), (std::vector<std::string>{"Lamp", "Stray", "Crate"}));
  EXPECT_EQ(*objects->GetHandle<Database>("Crate")->GetHandle<int>("Id"), 5);
}

// More distinct names than the reader keeps in memory, met in turn twice: each lands under its
// own key, and the second meeting replaces the first.
TEST_F(XmlParserTest, ManyRepeatedNamesEachKeepTheirOwnKey) {
  std::string text;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 300; ++i) {
      text += "<int name=\"Name" + std::to_string(i) + "\">" + std::to_string(pass * 1000 + i) + "</int>";
    }
  }
  Parse(text);
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) expected.push_back("Name" + std::to_string(i));
  EXPECT_EQ(Keys(*db_), expected);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(*db_->GetHandle<int>("Name" + std::to_string(i)), 1000 + i) << i;
}

// Names and values of every length from empty to longer than the stretch of text the reader
// looks at in one step, with marks of the dialect inside names and values and elements nested at
// random: every value reads back under its own name in its own node, wherever the element's
// marks fall (in one step, across two, or in the last bytes of the text). Some values leave out
// their end tag: the next element then reads into the same node, and the node takes one more
// "</Database>" to end, as each element's end tag ends the step that element began.
TEST_F(XmlParserTest, ElementsOfEveryLengthReadBackExactly) {
  std::mt19937 random(23);
  // Names may hold every mark but the quote; a value ends at the first '<'.
  auto randomText = [&](std::size_t length, bool inName) {
    const std::string letters = inName ? "abcXYZ019 ><.-" : "abcXYZ019 >.-";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += letters[random() % letters.size()];
    return out;
  };
  struct Expected {
    std::vector<std::string> path;  // node names from the root
    std::string name;
    int kind;  // 0 string, 1 int, 2 double
    std::string text;
  };
  struct Open {
    std::string name;
    int unended = 0;  // values in it that left out their end tag
  };
  std::vector<Expected> expected;
  std::vector<Open> open;
  std::string text;
  auto path = [&open] {
    std::vector<std::string> names;
    for (const Open& node : open) names.push_back(node.name);
    return names;
  };
  for (int i = 0; i < 1500; ++i) {
    // A unique prefix keeps every name apart; the rest brings it to any length up to 90, or now
    // and then far longer, so the reader's position jumps well past the marks it has found.
    const std::size_t nameLength = random() % 16 == 0 ? 90 + random() % 200 : random() % 90;
    const std::string name = "E" + std::to_string(i) + "_" + randomText(nameLength, true);
    const int what = static_cast<int>(random() % 8);
    if (what == 0 && open.size() < 6) {
      text += "<Database name=\"" + name + "\">";
      open.push_back(Open{name});
      continue;
    }
    if (what == 1 && !open.empty()) {
      text += "</Database>";
      if (open.back().unended > 0) {
        --open.back().unended;
      } else {
        open.pop_back();
      }
      continue;
    }
    const int kind = what % 3;
    std::string value;
    if (kind == 0) value = randomText(random() % 8 == 0 ? 90 + random() % 300 : random() % 90, false);
    if (kind == 1) value = std::to_string(static_cast<int>(random() % 2000000) - 1000000);
    if (kind == 2)
      value = std::to_string(static_cast<int>(random() % 20000) - 10000) + "." + std::to_string(random() % 1000);
    const char* element = kind == 0 ? "string" : kind == 1 ? "int" : "double";
    text += std::string("<") + element + " name=\"" + name + "\">" + value;
    if (!open.empty() && random() % 10 == 0) {
      ++open.back().unended;
    } else {
      text += std::string("</") + element + ">";
    }
    expected.push_back(Expected{path(), name, kind, value});
  }
  for (; !open.empty(); open.pop_back()) {
    for (int i = 0; i <= open.back().unended; ++i) text += "</Database>";
  }
  Parse(text);
  for (const Expected& entry : expected) {
    Database* node = db_.get();
    for (const std::string& step : entry.path) {
      ASSERT_EQ(node->GetType(step), static_cast<unsigned>(META_DATABASE)) << step;
      node = node->GetHandle<Database>(step).pData_;
    }
    switch (entry.kind) {
      case 0: EXPECT_EQ(*node->GetHandle<std::string>(entry.name), entry.text) << entry.name; break;
      case 1: EXPECT_EQ(*node->GetHandle<int>(entry.name), std::stoi(entry.text)) << entry.name; break;
      default: EXPECT_EQ(*node->GetHandle<double>(entry.name), std::stod(entry.text)) << entry.name; break;
    }
  }
}

TEST_F(XmlParserTest, ATopLevelEndTagEndsTheParse) {
  Parse("<int name=\"A\">1</int></Stray><int name=\"B\">2</int>");
  EXPECT_EQ(Keys(*db_), std::vector<std::string>{"A"});
}

TEST_F(XmlParserTest, FiftyThousandSiblingsDoNotExhaustTheStack) {
  std::string text = "<Database name=\"Level\">";
  // Names repeat (later ones replace earlier ones): the key table holds 7000 names at most.
  for (int i = 0; i < 50000; ++i)
    text += "<int name=\"E" + std::to_string(i % 1000) + "\">" + std::to_string(i) + "</int>";
  text += "</Database>";
  Parse(text);
  DataHandle<Database> level = db_->GetHandle<Database>("Level");
  EXPECT_EQ(Keys(*level).size(), 1000u);
  EXPECT_EQ(*level->GetHandle<int>("E999"), 49999);
}

// A file may nest as deep as it likes: reading it, copying the tree, adding the copy (which
// relinks every node) and destroying both never walk the nesting on the call stack.
TEST_F(XmlParserTest, TwoHundredThousandNestedLevelsLoadCopyAndGoAway) {
  constexpr int kDepth = 200000;
  std::string text;
  text.reserve(kDepth * 40);
  for (int i = 0; i < kDepth; ++i) text += "<Database name=\"N\">";
  text += "<int name=\"Deepest\">7</int>";
  for (int i = 0; i < kDepth; ++i) text += "</Database>";
  Parse(text);
  const unsigned blocks = BlocksInUse();
  {
    Database copy(*db_);
    DataHandle<Database> added = db_->Add<Database>(copy, "Copy");
    Database* node = added.pData_;
    int depth = 0;
    while (node->GetType("N") == META_DATABASE) {
      Database* child = node->GetHandle<Database>("N").pData_;
      ASSERT_EQ(child->GetParent(), node) << "at depth " << depth;
      node = child;
      ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(*node->GetHandle<int>("Deepest"), 7);
    db_->Remove("Copy");
  }
  EXPECT_EQ(BlocksInUse(), blocks);
  db_.reset();
}

using XmlParserDeathTest = XmlParserTest;

TEST_F(XmlParserDeathTest, MalformedTextIsReportedWithTheFileName) {
  const char* cases[] = {
      "<int name=\"A\">1</int> <int name=\"B\">2</int>",  // a space between elements
      "<int name=\"A>1</int>",                            // one quote only
      "<int name=A>1</int>",                              // no quotes at all
      "<int name=\"A\">1</int",                           // an end tag without ">"
      "<int",                                             // no blank after the type name
      "<bool name=\"A\">1</bool>",                        // not a type of the dialect
  };
  // Each alone, and followed by a long run without a mark of the dialect, so that the fault lies
  // where the reader looks at many bytes in one step.
  for (const std::string& padding : {std::string(), std::string(100, 'x')}) {
    for (const char* fault : cases) {
      const std::string text = fault + padding;
      EXPECT_EXIT(
          {
            dup2(2, 1);
            XmlParser parser;
            parser.SetText(text, "Broken.xml");
            parser.ParseElement(db_.get());
          },
          testing::ExitedWithCode(1), "type == ERROR_TYPE(.*\n)*DETAILS: Error Type in XML \\(Broken.xml\\)")
          << text;
    }
  }
}

TEST_F(XmlParserDeathTest, AMissingFileIsReportedWithItsPath) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        LoadXml("Assets/Levels/Nowhere.xml", db_.get());
      },
      testing::ExitedWithCode(1), "The expression true failed(.*\n)*DETAILS: Missing FileAssets/Levels/Nowhere.xml");
}

}  // namespace
