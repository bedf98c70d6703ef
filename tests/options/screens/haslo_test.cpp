// The password seam filled by the application base: the test file header's
// questions are answered with the password dialog while the application
// lives, and by nobody after it.

#include <string>

#include "model/haslo.h"
#include "platform/base/mazovia.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

using HasloTest = testing::PlUiTest;

TEST_F(HasloTest, TheApplicationAnswersTheHeadersQuestionsWithTheDialog) {
    std::string text;
    term->Type("żółw").Key(kbEnter);
    EXPECT_TRUE(PytajOHaslo(MZ("Podaj hasło:"), text, 74, 77));
    EXPECT_EQ(text, MZ("żółw"));
    app.reset();
    // without the application nobody can type
    EXPECT_FALSE(PytajOHaslo(MZ("Podaj hasło:"), text, 74, 77));
}

}  // namespace
}  // namespace mtw
