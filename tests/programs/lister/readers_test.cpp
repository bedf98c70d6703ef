// The lister given a results file that is no file of its kind
// (support/bad_files.h): it says why and fails.

#include <gtest/gtest.h>

#include "support/bad_files.h"

namespace mtw {
namespace {

using testing::BadLabel;
using testing::kBad;
using testing::Make;
using testing::ReaderPrograms;

TEST_P(ReaderPrograms, WynikiSaysWhyAndFails) {
    Make(GetParam().kind, Path("PRS310_t.wyn"));
    Expect(Start("'" MTW_WYNIKI "'"), "Nie można odczytać pliku z wynikami PRS310_t.wyn: ");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderPrograms, ::testing::ValuesIn(kBad), BadLabel);

}  // namespace
}  // namespace mtw
