/*
 * Asks GoogleTest which test is running and prints the cause under its name.
 */
#include "e2e/driver/outside_cause.h"

#include <gtest/gtest.h>

#include <iostream>

namespace e2e {

void NoteOutsideCause(const std::string& cause) {
  // Null while no test runs, as in a suite's set-up; the name is then "?".
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "?";
  std::cout << "outside cause: " << name << ": " << cause << std::endl;
}

}  // namespace e2e
