// The entry of every test program of GoogleTest. A case that skips itself
// (GTEST_SKIP, where a tool or a fault is missing) passes as far as
// GoogleTest's own exit status goes; here it exits 77, which CTest reports
// as skipped (SKIP_RETURN_CODE), however the program's output is laid out.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (RUN_ALL_TESTS() != 0) {
    return 1;
  }
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
