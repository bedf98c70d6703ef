// Handing a failure on with MTW_TRY and MTW_TRY_ASSIGN: a failed step ends
// its caller with the step's own Error, a step that succeeded lets the
// caller go on (with the step's value), and nothing after a failure runs.

#include "platform/base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mtw {
namespace {

// The steps a caller took, in order.
std::vector<std::string> kroki;

Result<void> Krok(const std::string& nazwa, bool udany) {
    kroki.push_back(nazwa);
    if (!udany) return Error{5, nazwa + ".DAT", "nie wyszło: " + nazwa, true, 7};
    return {};
}

Result<std::unique_ptr<int>> Liczba(bool udana, int n) {
    kroki.push_back("liczba");
    if (!udana) return Error{2, "L.DAT", "brak liczby"};
    return std::make_unique<int>(n);
}

Result<void> Dwa(bool pierwszy, bool drugi) {
    MTW_TRY(Krok("pierwszy", pierwszy));
    MTW_TRY(Krok("drugi", drugi));
    kroki.push_back("koniec");
    return {};
}

Result<int> Suma(bool liczba, bool krok) {
    MTW_TRY_ASSIGN(std::unique_ptr<int> a, Liczba(liczba, 40));
    MTW_TRY(Krok("krok", krok));
    MTW_TRY_ASSIGN(const std::unique_ptr<int> b, Liczba(true, 2));
    return *a + *b;
}

class Try : public ::testing::Test {
  protected:
    void SetUp() override { kroki.clear(); }
};

TEST_F(Try, StepsThatSucceedLetTheCallerGoOn) {
    EXPECT_TRUE(Dwa(true, true).ok());
    EXPECT_EQ(kroki, (std::vector<std::string>{"pierwszy", "drugi", "koniec"}));

    kroki.clear();
    const Result<int> r = Suma(true, true);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, 42);
    EXPECT_EQ(kroki, (std::vector<std::string>{"liczba", "krok", "liczba"}));
}

TEST_F(Try, AFailedStepEndsTheCallerWithItsOwnError) {
    struct Case {
        bool pierwszy, drugi;
        std::vector<std::string> kroki;
        std::string detail;
    } cases[] = {
        {false, true, {"pierwszy"}, "nie wyszło: pierwszy"},
        {true, false, {"pierwszy", "drugi"}, "nie wyszło: drugi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        kroki.clear();
        const Result<void> r = Dwa(c.pierwszy, c.drugi);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(kroki, c.kroki);
        // Handed on whole: cause, file, text, where it came and its kind.
        EXPECT_EQ(r.error().err, 5);
        EXPECT_EQ(r.error().path, c.kroki.back() + ".DAT");
        EXPECT_EQ(r.error().detail, c.detail);
        EXPECT_TRUE(r.error().while_reading);
        EXPECT_EQ(r.error().kind, 7);
    }
}

TEST_F(Try, AFailureHandedOnFromAStepWithAValue) {
    Result<int> r = Suma(false, true);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().detail, "brak liczby");
    EXPECT_EQ(kroki, std::vector<std::string>{"liczba"});

    kroki.clear();
    r = Suma(true, false);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().detail, "nie wyszło: krok");
    EXPECT_EQ(kroki, (std::vector<std::string>{"liczba", "krok"}));
}

}  // namespace
}  // namespace mtw
