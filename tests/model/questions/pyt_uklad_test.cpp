// The screens' arithmetic on its own: the gap between buttons, the wrap that
// keeps everything, the least widths and the place on the desktop.

#include <gtest/gtest.h>

#include "model/pyt_uklad.h"
#include "platform/base/mazovia.h"
#include "platform/ui/event.h"
#include "text/uklad_tekstu.h"

namespace mtw {
namespace {

TEST(UkladTest, TheGapBetweenButtonsRoundsHalvesAwayFromZero) {
    struct Case {
        int W, n, gap;
    };
    const Case cases[] = {
        {55, 4, 4},   // 4.2
        {55, 2, 12},  // 12.33
        {55, 3, 7},   // 7.25
        {55, 1, 23},  // 22.5
        {15, 1, 3},   // 2.5
        {21, 2, 1},   // 1
        {39, 4, 1},   // 1
        {41, 4, 1},   // 1.4
        {42, 4, 2},   // 1.6
        {34, 4, 0},   // no room: never negative
        {10, 4, 0},
        {255, 1, 123},  // 122.5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OdstepPrzyciskow(c.W, c.n), c.gap) << c.W << " " << c.n;
    }
    EXPECT_EQ(MiejscePrzycisku(1, 4, 13), TRect(4, 9, 12, 11));
    EXPECT_EQ(MiejscePrzycisku(4, 4, 13), TRect(40, 9, 48, 11));
}

TEST(UkladTest, TheLeastWidthKeepsEveryGapAtLeastOneColumn) {
    for (int n = 1; n <= 4; ++n) {
        const int w = NajmniejszaSzerokosc(DolEkranu::kPrzyciski, n);
        EXPECT_GE(OdstepPrzyciskow(w, n), 1) << n;
        // The last button ends before the right frame.
        const uint8_t g = OdstepPrzyciskow(w, n);
        EXPECT_LT(MiejscePrzycisku(n, g, 20).b.x, w - 1) << n;
        EXPECT_GE(w, 21);  // the counter's place on the frame
    }
    EXPECT_EQ(NajmniejszaSzerokosc(DolEkranu::kPrzyciski, 4), 39);
    // The acknowledge button shows its whole title.
    EXPECT_GE(NajmniejszaSzerokosc(DolEkranu::kPotwierdzenie, 4) - 10,
              CStrLen(MZ("Wciśńij dowolny klawisz")) + 1);
    EXPECT_EQ(SzerokoscEkranu(55, DolEkranu::kPrzyciski, 4, 80), 55);
    EXPECT_EQ(SzerokoscEkranu(5, DolEkranu::kPrzyciski, 4, 80), 39);
    EXPECT_EQ(SzerokoscEkranu(255, DolEkranu::kPrzyciski, 4, 80), 80);
    EXPECT_EQ(SzerokoscEkranu(60, DolEkranu::kWpis, 0, 132), 60);
    // A desktop narrower than the least width: the least width wins.
    EXPECT_EQ(SzerokoscEkranu(55, DolEkranu::kPrzyciski, 4, 30), 39);
}

TEST(UkladTest, TheWrapIsTheDialogsWrapWithoutItsLimit) {
    const std::string texts[] = {
        "", "Ile to 2+2?", "abc def ghi", std::string(60, 'x'),
        "Bardzo dlugie pytanie, ktore zawija sie na kilka linii, bo ma wiele slow w sobie.",
    };
    for (const std::string& t : texts) {
        for (int width : {5, 10, 47, 52}) {
            std::string a = t, b = t;
            const int la = ZawinTekst(4, 0, a, width);
            const uint8_t lb = DoLini(4, 0, b, static_cast<uint8_t>(width));
            EXPECT_EQ(a, b) << t << " " << width;
            EXPECT_EQ(la, lb);
        }
    }
    // A text that is longer than 255 characters once wrapped stays whole.
    std::string dlugi;
    for (int i = 0; i < 51; ++i) dlugi += "abcd ";
    dlugi.resize(255);
    std::string kopia = "A) " + dlugi;
    std::string obciety = kopia;
    const int linie = ZawinTekst(0, 3, kopia, 47);
    DoLini(0, 3, obciety, 47);
    EXPECT_LT(obciety.size(), kopia.size());
    std::string bez;
    int cr = 0;
    for (std::size_t i = 0; i < kopia.size(); ++i) {
        if (kopia[i] == '\r') {
            ++cr;
            i += 3;  // the hanging margin
            continue;
        }
        bez += kopia[i];
    }
    EXPECT_EQ(bez, "A) " + dlugi);
    EXPECT_EQ(cr + 1, linie);
}

TEST(UkladTest, AScreenThatFitsIsCentredAndATallOneTakesTheDesktop) {
    UkladPytania u;
    u.Szer = 55;
    u.Dol = kDolPrzyciskow;
    u.Tresc = 6;  // 13 rows
    Miejsce m = Rozmiesc(u, {80, 23});
    EXPECT_EQ(m.Okno, TRect(12, 5, 67, 18));
    EXPECT_FALSE(m.Przewijany());
    EXPECT_EQ(m.Widoczne, 6);
    u.Tresc = 40;
    m = Rozmiesc(u, {80, 23});
    EXPECT_EQ(m.Okno, TRect(12, 0, 67, 23));
    EXPECT_TRUE(m.Przewijany());
    EXPECT_EQ(m.Widoczne, 23 - 2 - 5);
    // A desktop too low for even a few rows: the window keeps room for them
    // and starts at the desktop's corner, never above it.
    m = Rozmiesc(u, {30, 5});
    EXPECT_EQ(m.Widoczne, kMinWidoczne);
    EXPECT_EQ(m.Okno.a, (TPoint{0, 0}));
}

}  // namespace
}  // namespace mtw
