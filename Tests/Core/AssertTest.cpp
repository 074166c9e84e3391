// The failure check: printed lines, exit status, literal details and handler replacement.
#include "Core/Assert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

const char* gLastExpression = nullptr;
const char* gLastDetails = nullptr;
void Recording(const char* expression, const char* details, const char*, int) {
  gLastExpression = expression;
  gLastDetails = details;
}

// The file is named from the project's root, wherever the tree was checked out.
TEST(AssertDeathTest, PrintsTheFourLinesThenDetailsAndExitsWithFailure) {
  const void* pageList = nullptr;
  ASSERT_EXIT(
      {
        dup2(2, 1);  // the lines go to stdout; let the death-test matcher read them
        HP_FAIL_IF(pageList == nullptr, "Block to free not found in any pages");
      },
      testing::ExitedWithCode(1),
      "The expression pageList == nullptr failed\\.\nIn file Tests/Core/AssertTest\\.cpp\nAt line [0-9]+\n"
      "Time & Date of occurence: [0-9/]+ [0-9:]+\nDETAILS: Block to free not found in any pages");
}

TEST(AssertDeathTest, DetailsAreNeverAFormatString) {
  ASSERT_EXIT(
      {
        dup2(2, 1);
        HP_FAIL_IF(true, "%s%n%x");
      },
      testing::ExitedWithCode(1), "DETAILS: %s%n%x");
}

// Presenters as the window layer's behaves with and without a display; the shown one writes
// the box text where the death test can read it.
bool PresentShown(const char*, const char* text) {
  std::fprintf(stderr, "[box]%s[/box]", text);
  return true;
}
bool PresentNothing(const char*, const char*) { return false; }

// A presenter that shows nothing (no display, a logged run) leaves the details on stdout; a shown
// box carries them, and stdout keeps its four lines.
TEST(AssertDeathTest, DetailsArePrintedWheneverNoBoxShowedThem) {
  // clang-format off
  const struct {
    AssertPresenter presenter;
    const char* expected;
  } cases[] = {
      {&PresentNothing, "occurence: [0-9/]+ [0-9:]+\nDETAILS: kept details\n$"},
      {&PresentShown, "occurence: [0-9/]+ [0-9:]+\n\\[box\\]Warning!\n Check the expression at\\.\\.\\.\\.\n"
                      "FILE: Tests/Core/AssertTest\\.cpp\nLINE: [0-9]+\nDETAILS: kept details\n\\[/box\\]$"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SetAssertPresenter(c.presenter);
          HP_FAIL_IF(true, "kept details");
        },
        testing::ExitedWithCode(1), c.expected);
  }
}

TEST(AssertTest, ReplacementHandlerReceivesTheCheck) {
  AssertHandler previous = SetAssertHandler(&Recording);
  HP_FAIL_IF(3 < 2, "not reported");
  EXPECT_EQ(gLastExpression, nullptr);
  HP_FAIL_IF_TEXT(true, "sMessage_ == \"\"", "Cannot have blank message");
  ASSERT_NE(gLastExpression, nullptr);
  EXPECT_STREQ(gLastExpression, "sMessage_ == \"\"");
  EXPECT_STREQ(gLastDetails, "Cannot have blank message");
  SetAssertHandler(previous);
}

}  // namespace
