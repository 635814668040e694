// The main of every test program: each run gets a temporary folder of its own, so that tests run
// side by side (ctest -j, a second build tree, another checkout on the same machine) never write the
// same file under one name. ::testing::TempDir(), std::filesystem::temp_directory_path() and the
// game started as a child all use it. It is removed after a run that passed and kept, with its name
// printed, after one that failed. Every test also starts with the game's random source as a fresh
// run has it, so no test's outcome depends on the draws of the tests before it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Random.h"

namespace {

std::string makeRunFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "hoplands-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "";
  return pattern;
}

class FreshRandomForEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { eng::Random::seed(eng::Random::kDefaultSeed); }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = makeRunFolder();
  if (!folder.empty()) {
    setenv("TMPDIR", folder.c_str(), 1);
    setenv("TEST_TMPDIR", folder.c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRandomForEachTest);
  const int result = RUN_ALL_TESTS();
  if (!folder.empty()) {
    std::error_code ec;
    if (result == 0)
      std::filesystem::remove_all(folder, ec);
    else
      std::fprintf(stderr, "test files kept in %s\n", folder.c_str());
  }
  return result;
}
