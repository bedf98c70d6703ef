// The table of formats: each entry's names, extension, content test, reader
// and writer belong to one format, so a format is found, read and written
// by its own entry and by no other's.

#include "banks/formaty.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

constexpr FormatBanku kKazdy[] = {FormatBanku::kDic, FormatBanku::kGift, FormatBanku::kAiken};

// One question in each format: "Stolica Polski?", Warszawa the right answer.
std::string Probka(FormatBanku f) {
    switch (f) {
        case FormatBanku::kDic:
            return "Stolica Polski?\r\nWarszawa\r\n\xED\r\n\xED\r\n";
        case FormatBanku::kGift:
            return "::Q1:: Stolica Polski? {=Warszawa ~Kraków}\n";
        case FormatBanku::kAiken:
            return "Stolica Polski?\nA. Warszawa\nB. Kraków\nANSWER: A\n";
    }
    return {};
}

TEST(FormatyBanku, EachFormatHasOneEntryFoundByItsNames) {
    std::set<std::string> nazwy, wyswietlane;
    for (FormatBanku f : kKazdy) {
        const OpisFormatu& o = OpisFormatuBanku(f);
        SCOPED_TRACE(o.nazwa);
        EXPECT_EQ(o.format, f);
        EXPECT_EQ(FormatONazwie(o.nazwa), &o);
        EXPECT_STREQ(NazwaFormatu(f), o.wyswietlana);
        EXPECT_TRUE(nazwy.insert(o.nazwa).second);
        EXPECT_TRUE(wyswietlane.insert(o.wyswietlana).second);
        EXPECT_TRUE(o.czytaj != nullptr);
    }
    EXPECT_EQ(FormatyBanku().size(), nazwy.size());
    EXPECT_EQ(FormatONazwie("xml"), nullptr);
    EXPECT_EQ(FormatONazwie("GIFT"), nullptr);  // mtw's names are lower case
}

TEST(FormatyBanku, EachFormatsTextIsFoundAndReadByItsOwnEntry) {
    for (const OpisFormatu& o : FormatyBanku()) {
        SCOPED_TRACE(o.nazwa);
        const std::string tekst = Probka(o.format);
        EXPECT_EQ(RozpoznajFormat(tekst), o.format);
        EXPECT_EQ(RozpoznajFormat("\xEF\xBB\xBF" + tekst), o.format);
        const WynikBanku w = o.czytaj(tekst, {.punkty = 2}, {});
        EXPECT_EQ(w.format, o.format);
        ASSERT_EQ(w.pytania.size(), 1u);
        EXPECT_EQ(MazoviaToUtf8(w.pytania[0].rec.Pytanie), "Stolica Polski?");
        EXPECT_EQ(MazoviaToUtf8(w.pytania[0].rec.Odpowiedzi[0].Odpowiedz), "Warszawa");
        EXPECT_EQ(CzytajBank(tekst, {.punkty = 2}).format, o.format);
        // A file named with the format's extension is of the format whatever
        // it holds.
        if (*o.rozszerzenie) {
            for (FormatBanku inny : kKazdy) {
                const std::string nazwa = std::string("BANK") + o.rozszerzenie;
                EXPECT_EQ(RozpoznajFormat(Probka(inny), nazwa), o.format) << NazwaFormatu(inny);
                EXPECT_EQ(RozpoznajFormat(Probka(inny), "bank" + nazwa.substr(4)), o.format);
            }
        }
    }
}

TEST(FormatyBanku, WhatAWriterWritesIsFoundAndReadBackByItsFormat) {
    for (const OpisFormatu& o : FormatyBanku()) {
        if (!o.zapisz) continue;
        SCOPED_TRACE(o.nazwa);
        const WynikBanku przeczytany = CzytajBank(Probka(FormatBanku::kAiken), {.punkty = 1});
        ASSERT_EQ(przeczytany.pytania.size(), 1u);
        std::vector<std::string> uwagi;
        std::string tekst;
        o.zapisz(przeczytany.pytania, &uwagi, [&](std::string_view s) { tekst += s; });
        EXPECT_EQ(uwagi, std::vector<std::string>{});
        EXPECT_EQ(RozpoznajFormat(tekst), o.format) << tekst;
        const WynikBanku z_powrotem = o.czytaj(tekst, {.punkty = 1}, {});
        ASSERT_EQ(z_powrotem.pytania.size(), 1u);
        EXPECT_EQ(z_powrotem.pytania[0].rec, przeczytany.pytania[0].rec);
    }
}

// A bank is handed on a question at a time as it is written, never held
// whole: as many pieces as questions (and GIFT's heading), which make the
// whole text.
TEST(FormatyBanku, WritersHandTheirTextOnAQuestionAtATime) {
    const WynikBanku jedno = CzytajBank(Probka(FormatBanku::kAiken), {.punkty = 1});
    ASSERT_EQ(jedno.pytania.size(), 1u);
    const std::vector<PytanieBanku> pytania(5, jedno.pytania[0]);
    for (const OpisFormatu& o : FormatyBanku()) {
        if (!o.zapisz) continue;
        SCOPED_TRACE(o.nazwa);
        std::vector<std::string> uwagi;
        std::vector<std::string> kawalki;
        o.zapisz(pytania, &uwagi, [&](std::string_view s) { kawalki.emplace_back(s); });
        EXPECT_EQ(kawalki.size(), pytania.size() + (o.format == FormatBanku::kGift ? 1u : 0u));
        std::string razem;
        for (const std::string& k : kawalki) razem += k;
        const WynikBanku z_powrotem = o.czytaj(razem, {.punkty = 1}, {});
        EXPECT_EQ(z_powrotem.pytania.size(), pytania.size()) << razem;
    }
}

TEST(FormatyBanku, TheNamesAndFilesTheProgramsOffer) {
    EXPECT_EQ(NazwyFormatow(false), (std::vector<std::string>{"dic", "gift", "aiken"}));
    EXPECT_EQ(NazwyFormatow(true), (std::vector<std::string>{"gift", "aiken"}));
    EXPECT_EQ(NazwyBankow(" albo ", false), "GIFT albo Aiken");
    EXPECT_EQ(NazwyBankow(" lub ", true), "GIFT lub Aiken");
    EXPECT_EQ(WzorzecImportu(), "*.DIC;*.GIFT;*.TXT");
}

}  // namespace
}  // namespace mtw
