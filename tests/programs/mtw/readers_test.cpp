// The companion tool given what is no file of its kind
// (support/bad_files.h): each command says why and fails, and writes nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/bad_files.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

using testing::BadLabel;
using testing::kBad;
using testing::Make;
using testing::ReaderPrograms;

TEST_P(ReaderPrograms, MtwResultsSaysWhyAndFails) {
    Make(GetParam().kind, Path("X.WYN"));
    Expect(Start("'" MTW_TOOL "' results X.WYN"), "X.WYN");
}

TEST_P(ReaderPrograms, MtwShowAndPrintSayWhyAndFail) {
    Make(GetParam().kind, Path("X.MTW"));
    Expect(Start("'" MTW_TOOL "' show X.MTW"), "X.MTW: Nie można otworzyć pliku: ");
    Expect(Start("'" MTW_TOOL "' show --json X.MTW"), "X.MTW: ");
    Expect(Start("env MTW_PRINTER=druk.txt '" MTW_TOOL "' print X.MTW"), "X.MTW: ");
    EXPECT_FALSE(fs::exists(Path("druk.txt")));
}

TEST_P(ReaderPrograms, MtwImportSaysWhyAndWritesNothing) {
    Make(GetParam().kind, Path("X.DIC"));
    Expect(Start("'" MTW_TOOL "' import X.DIC OUT.MTW"), "Błąd importu pliku X.DIC 5: ");
    EXPECT_FALSE(fs::exists(Path("OUT.MTW")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderPrograms, ::testing::ValuesIn(kBad), BadLabel);

}  // namespace
}  // namespace mtw
