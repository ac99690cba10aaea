/*
 * Writes the running test's name and a cause to standard output, and appends them to a file when
 * the environment names one.
 */
#include "e2e/driver/outside_cause.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace e2e {

void NoteOutsideCause(const std::string& cause) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no TestInfo, hence the "?".
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "?";
  std::cout << "outside cause: " << name << ": " << cause << std::endl;
  if (const char* file = std::getenv("BEMAZE_E2E_OUTSIDE_CAUSE"); file != nullptr && *file != '\0')
    std::ofstream(file, std::ios::app) << name << ": " << cause << "\n";
}

}  // namespace e2e
