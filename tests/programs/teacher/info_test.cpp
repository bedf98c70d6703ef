// The information box of the open test, for the administrator only.

#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

TEST_F(TeacherTest, InformationBoxShowsTheOpenTest) {
    TTest t = ZrobTest(3, "", "");
    ZapiszPlik(Path("INFO.MTW"), t);
    WpiszNazwe(Path("INFO.MTW"));
    app->OdczytajTest();
    app->CzyZapisano = false;
    term->Then([&] {
        const std::string s = term->Screen();
        EXPECT_NE(s.find("INFO.MTW"), std::string::npos) << s;
        EXPECT_NE(s.find(": 3"), std::string::npos) << s;
        EXPECT_NE(s.find("NIE"), std::string::npos) << s;
        EXPECT_NE(s.find("Status: Modyfikowane"), std::string::npos) << s;
    });
    term->Key(kbEnter);
    app->Info();
    // Without rights the box is not shown at all.
    app->ZmienPrawa(TT::U);
    app->Info();
    EXPECT_TRUE(komunikaty.empty());
}

}  // namespace
}  // namespace mtw::testing
