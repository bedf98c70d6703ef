#pragma once
// Installed in every test program (per_test_dir.cpp): every test of the program
// runs with a fresh temporary directory of its own as the current one, so no
// test sees what another left behind.

#include <gtest/gtest.h>

#include <memory>

#include "support/temp_dir.h"

namespace mtw::testing {

class PerTestDirectory : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { dir_ = std::make_unique<TempDir>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }

  private:
    std::unique_ptr<TempDir> dir_;
};

inline const bool kPerTestDirectory = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestDirectory);
    return true;
}();

}  // namespace mtw::testing
