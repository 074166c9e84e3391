// The failure check: printed lines, exit status, literal details and handler replacement.
#include "Core/Assert.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char* gLastExpression = nullptr;
const char* gLastDetails = nullptr;
void Recording(const char* expression, const char* details, const char*, int) {
  gLastExpression = expression;
  gLastDetails = details;
}

TEST(AssertDeathTest, PrintsTheFourLinesThenDetailsAndExitsWithFailure) {
  const void* pageList = nullptr;
  ASSERT_EXIT(
      {
        dup2(2, 1);  // the lines go to stdout; let the death-test matcher read them
        HP_FAIL_IF(pageList == nullptr, "Block to free not found in any pages");
      },
      testing::ExitedWithCode(1),
      "The expression pageList == nullptr failed\\.\nIn file .*AssertTest\\.cpp\nAt line [0-9]+\n"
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
