// The entry of every test program of GoogleTest. A case that skips itself
// (GTEST_SKIP, where a tool or a fault is missing) passes as far as
// GoogleTest's own exit status goes; here a run that skipped and passed
// nothing exits 77, which CTest reports as skipped (SKIP_RETURN_CODE),
// however the program's output is laid out. A run of many cases of which
// some passed and none failed passes.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (RUN_ALL_TESTS() != 0) {
    return 1;
  }
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  return run.skipped_test_count() > 0 && run.successful_test_count() == 0 ? 77 : 0;
}
