// The GIFT and Aiken readers on real-looking banks: what becomes of each
// question, and the report of every question a test cannot hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banks/aiken.h"
#include "banks/bank.h"
#include "banks/formaty.h"
#include "banks/gift.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// A question as one line: its kind, text and the answers with their points.
std::string Opis(const PytanieBanku& p) {
    // Texts are turned back to UTF-8 so that the expected strings can be written plainly, as in
    // "wyboru: Stolicą Polski jest | Warszawa/1 | Kraków/0".
    std::string s = std::string(p.wyboru ? "wyboru" : "wpis") + ": " + MazoviaToUtf8(p.rec.Pytanie);
    // Only a place that is both empty and without points is left out. An empty answer that carries
    // a point still shows, as " | /1", which is how the tests see the answers missing at the end
    // of an import file.
    for (const auto& a : p.rec.Odpowiedzi)
        if (!a.Odpowiedz.empty() || a.Pkt != 0)
            s += " | " + MazoviaToUtf8(a.Odpowiedz) + "/" + std::to_string(a.Pkt);
    return s;
}

// Keeps the order of the questions, so comparing two lists also checks that none was moved, lost
// or added.
std::vector<std::string> Opisy(const WynikBanku& w) {
    std::vector<std::string> out;
    for (const auto& p : w.pytania) out.push_back(Opis(p));
    return out;
}

// One case for both readers: the input, the questions expected from it in the form Opis gives, and
// the whole expected report with its counts last. `nazwa` also becomes part of the test's name, so
// it must be unique within its suite.
struct Przypadek {
    const char* nazwa;
    std::string wejscie;
    std::vector<std::string> pytania;
    std::vector<std::string> raport;
    // The points of a full answer. It stands last and has a default so that most cases can leave
    // it out of their braces.
    int punkty = 1;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Przypadek. Without it a failing test would print the raw bytes of the structure instead of the
// case's name.
void PrintTo(const Przypadek& p, std::ostream* os) {
    *os << p.nazwa;
}

class Gift : public ::testing::TestWithParam<Przypadek> {};

// Both lists are compared whole, so a question taken by mistake or a note too many fails the case
// just as a missing one does.
TEST_P(Gift, ReadsQuestionsAndReportsWhatItSkips) {
    const Przypadek& c = GetParam();
    // The case's points are only the starting value. A "// mtw: punkty 3" comment in a question's
    // block, before or after its text, replaces them, and a partial weight that needs more room
    // raises them.
    const WynikBanku w = CzytajGift(c.wejscie, {.punkty = c.punkty});
    EXPECT_EQ(w.format, FormatBanku::kGift);
    EXPECT_EQ(Opisy(w), c.pytania);
    EXPECT_EQ(w.raport, c.raport);
    // The counter must agree with the list itself, not only with the sentence that closes the
    // report.
    EXPECT_EQ(w.wziete, static_cast<int>(w.pytania.size()));
}

const std::string kBankGeografia =
    "// Geografia Polski, klasa 6\n"
    "$CATEGORY: $course$/Geografia/Polska\n"
    "\n"
    "::Stolica::Stolicą Polski jest {=Warszawa ~Kraków ~Gdańsk ~Poznań}\n"
    "\n"
    "::Rzeka:: Warszawa leży nad {=Wisłą ~Odrą} w centrum kraju.\n"
    "\n"
    "\n"
    "::Szczyt::[plain]Najwyższy szczyt Tatr po polskiej stronie to {\n"
    "  =Rysy\n"
    "  =%50%rysy\n"
    "}\n"
    "\n"
    "Kraków był kiedyś stolicą Polski.{TRUE}\n"
    "\n"
    "Gdańsk leży nad Morzem Czarnym. {F}\n";

// A question whose answers all begin with = takes a written answer; a ~ among them, or T or F,
// makes it a choice. With 4 points, 50% gives 2 and 33.3% gives 1. Length is counted in Mazovia
// characters after trimming: 254 + 1 + 2 = 257 is refused, 252 + 1 + 2 = 255 fits. A blank line
// ends a question, so a brace left open spoils only its own question and the following ones are
// still read.
INSTANTIATE_TEST_SUITE_P(
    Banks, Gift,
    ::testing::Values(
        Przypadek{"geografia",
                  kBankGeografia,
                  {"wyboru: Stolicą Polski jest | Warszawa/1 | Kraków/0 | Gdańsk/0 | Poznań/0",
                   "wyboru: Warszawa leży nad _____ w centrum kraju. | Wisłą/1 | Odrą/0",
                   "wpis: Najwyższy szczyt Tatr po polskiej stronie to | Rysy/2 | rysy/1",
                   "wyboru: Kraków był kiedyś stolicą Polski. | Prawda/1 | Fałsz/0",
                   "wyboru: Gdańsk leży nad Morzem Czarnym. | Prawda/0 | Fałsz/1"},
                  {"wiersz 9 (Szczyt): uwaga: punkty pełnej odpowiedzi podniesione z 1 do 2, by "
                   "częściowa waga nie dała 0 ani pełnych punktów",
                   "Pytania wzięte: 5, pominięte: 0."}},
        Przypadek{"typographic punctuation takes its plain form, told once",
                  "„Pan Tadeusz” – kto go napisał? {=Adam Mickiewicz… ~‘Słowacki’}\n\n"
                  "Drugie — „tak” {T}\n",
                  {"wyboru: \"Pan Tadeusz\" - kto go napisał? | Adam Mickiewicz.../1 | "
                   "'Słowacki'/0",
                   "wyboru: Drugie - \"tak\" | Prawda/1 | Fałsz/0"},
                  {"uwaga: cudzysłowy drukarskie, półpauzy, pauzy i wielokropki zamienione na "
                   "zwykłe znaki (\" ' - ...)",
                   "Pytania wzięte: 2, pominięte: 0."}},
        Przypadek{"points and weights",
                  "Który wynik jest dobry? {~%50%4,0 ~%33.3%4 =cztery ~%0%pięć}\n\n"
                  "Stolica Śląska: {=Katowice =%25%Kato =%0%Ktw}\n",
                  {"wyboru: Który wynik jest dobry? | 4,0/2 | 4/1 | cztery/4 | pięć/0",
                   "wpis: Stolica Śląska: | Katowice/4 | Kato/1 | Ktw/0"},
                  {"Pytania wzięte: 2, pominięte: 0."},
                  4},
        Przypadek{"no answer worth the whole is skipped, never a full score for a half",
                  "::Miasta::Miasta nad Wisłą {~%50%Kraków ~%50%Warszawa ~Poznań}\n\n"
                  "Stolica {=%50%Warszawa =%50%Wawa}\n\n"
                  "Pełna przez tyldę {~%100%Warszawa ~%50%Wawa ~Kraków}\n",
                  {"wyboru: Pełna przez tyldę | Warszawa/2 | Wawa/1 | Kraków/0"},
                  {"wiersz 1 (Miasta): pytanie pominięte: żadna odpowiedź nie jest warta 100% "
                   "(kilka częściowo dobrych odpowiedzi): test go nie pomieści",
                   "wiersz 3: pytanie pominięte: żadna odpowiedź nie jest warta 100% (kilka "
                   "częściowo dobrych odpowiedzi): test go nie pomieści",
                   "wiersz 5: uwaga: punkty pełnej odpowiedzi podniesione z 1 do 2, by "
                   "częściowa waga nie dała 0 ani pełnych punktów",
                   "Pytania wzięte: 1, pominięte: 2."}},
        Przypadek{"points never above 255",
                  "Za dużo punktów {=a ~%150%b}\n",
                  {"wyboru: Za dużo punktów | a/200 | b/255"},
                  {"Pytania wzięte: 1, pominięte: 0."},
                  200},
        Przypadek{
            "escapes and line breaks",
            "::Znaki \\:: specjalne:: Co znaczy \\{a\\} \\= b\\~c \\# d\\\\e?\\nDruga linia {\n"
            "  =klamry \\{\\} ~nic\n"
            "}\n",
            {"wyboru: Co znaczy {a} = b~c # d\\e? Druga linia | klamry {}/1 | nic/0"},
            {"wiersz 1 (Znaki :: specjalne): uwaga: złamania wiersza (\\n) zastąpione "
             "spacją",
             "Pytania wzięte: 1, pominięte: 0."}},
        Przypadek{"feedback dropped with a note",
                  "// komentarz na początku\n"
                  "::Mazury::Kraina tysiąca jezior to {=Mazury#Dobrze! ~Kaszuby#Nie, to Pomorze.\n"
                  "####Mazury leżą na północnym wschodzie.}\n"
                  "\n"
                  "Wilno leży w Polsce. {F#Wilno jest stolicą Litwy.}\n",
                  {"wyboru: Kraina tysiąca jezior to | Mazury/1 | Kaszuby/0",
                   "wyboru: Wilno leży w Polsce. | Prawda/0 | Fałsz/1"},
                  {"wiersz 2 (Mazury): uwaga: komentarze do odpowiedzi (#...) pominięte",
                   "wiersz 5: uwaga: komentarze do odpowiedzi (#...) pominięte",
                   "Pytania wzięte: 2, pominięte: 0."}},
        Przypadek{"every refusal with its line",
                  "::Pięć::Wybierz miasto wojewódzkie {=Opole ~Nysa ~Brzeg ~Kluczbork ~Prudnik}\n"
                  "\n"
                  "::Liczba::Ile województw ma Polska? {#16}\n"
                  "\n"
                  "::Pary::Dopasuj {=Kraków -> Wawel =Gdańsk -> Żuraw}\n"
                  "\n"
                  "::Esej::Opisz swoją miejscowość. {}\n"
                  "\n"
                  "::Kara::Stolica Czech to {=Praga ~%-50%Brno}\n"
                  "\n"
                  "::Węgry::Stolica Węgier to {=Budapeszt ~Győr}\n"
                  "\n"
                  "::Długie::" +
                      std::string(254, 'x') +
                      " ąę {=tak ~nie}\n"
                      "\n"
                      "::Opis::Ten wpis nie ma odpowiedzi.\n"
                      "\n"
                      "::Klamra::Niedomknięta {=a ~b\n"
                      "\n"
                      "::Dwie::Pierwsza {=a ~b} i druga {=c ~d}\n"
                      "\n"
                      "::Html::[html]<b>Gruba</b> {=a ~b}\n"
                      "\n"
                      "::Md::[markdown]Odpowiedzi w markdown {=**a** ~b}\n"
                      "\n"
                      "::Pusta::Pusta odpowiedź {=a ~ ~c}\n"
                      "\n"
                      "::Waga::Zła waga {=a ~%pół%b}\n"
                      "\n"
                      "::Nieskończona::Zła waga {=a ~%inf%b}\n"
                      "\n"
                      "::Tekst::Tekst przed {odpowiedzią =a ~b}\n"
                      "\n"
                      "Euro {=€ ~zł}\n",
                  {},
                  {"wiersz 1 (Pięć): pytanie pominięte: 5 odpowiedzi, a test mieści najwyżej "
                   "cztery",
                   "wiersz 3 (Liczba): pytanie pominięte: pytanie liczbowe {#...}: test go nie "
                   "pomieści",
                   "wiersz 5 (Pary): pytanie pominięte: pytanie na dopasowanie (->): test go nie "
                   "pomieści",
                   "wiersz 7 (Esej): pytanie pominięte: pytanie otwarte (esej) {}: test go nie "
                   "pomieści",
                   "wiersz 9 (Kara): pytanie pominięte: ujemna waga %-50% (kara): test jej nie "
                   "pomieści",
                   "wiersz 11 (Węgry): pytanie pominięte: odpowiedź 2: znak \"ő\" (U+0151), "
                   "którego nie ma w kodzie Mazovia",
                   "wiersz 13 (Długie): pytanie pominięte: treść: 257 znaków, a test mieści "
                   "najwyżej 255",
                   "wiersz 15 (Opis): pytanie pominięte: brak odpowiedzi w nawiasach { }",
                   "wiersz 17 (Klamra): pytanie pominięte: nawias { bez zamykającego }",
                   "wiersz 19 (Dwie): pytanie pominięte: więcej niż jedna para nawiasów { }",
                   "wiersz 21 (Html): pytanie pominięte: tekst w formacie [html] ze znacznikami "
                   "formatowania",
                   "wiersz 23 (Md): pytanie pominięte: tekst w formacie [markdown] ze "
                   "znacznikami formatowania",
                   "wiersz 25 (Pusta): pytanie pominięte: odpowiedź 2 jest pusta",
                   "wiersz 27 (Waga): pytanie pominięte: niepoprawna waga %pół%",
                   "wiersz 29 (Nieskończona): pytanie pominięte: niepoprawna waga %inf%",
                   "wiersz 31 (Tekst): pytanie pominięte: tekst przed pierwszą odpowiedzią (~ "
                   "lub =)",
                   "wiersz 33: pytanie pominięte: odpowiedź 1: znak \"€\" (U+20AC), którego nie "
                   "ma w kodzie Mazovia",
                   "Pytania wzięte: 0, pominięte: 17."}},
        Przypadek{
            "a text of 255 characters in Mazovia fits",
            std::string(252, 'x') + " ąę {=" + std::string(255, 'y') + " ~nie}\n",
            {"wyboru: " + std::string(252, 'x') + " ąę | " + std::string(255, 'y') + "/1 | nie/0"},
            {"Pytania wzięte: 1, pominięte: 0."}},
        Przypadek{
            "markup-free html and markdown texts are taken",
            "[html]Stolica Francji {=Paryż ~Lyon}\n\n[markdown]Stolica Włoch {=Rzym ~Mediolan}\n"
            "\n[moodle]Stolica Hiszpanii {=Madryt ~Sewilla}\n",
            {"wyboru: Stolica Francji | Paryż/1 | Lyon/0",
             "wyboru: Stolica Włoch | Rzym/1 | Mediolan/0",
             "wyboru: Stolica Hiszpanii | Madryt/1 | Sewilla/0"},
            {"Pytania wzięte: 3, pominięte: 0."}},
        Przypadek{"a points comment gives one question its points",
                  "// mtw: punkty 3\nPierwsze {=a ~%50%b}\n\nDrugie {=c ~d}\n// mtw: punkty 7\n",
                  {"wyboru: Pierwsze | a/3 | b/2", "wyboru: Drugie | c/7 | d/0"},
                  {"Pytania wzięte: 2, pominięte: 0."}},
        Przypadek{"a share that would round to none or to the full points raises the points",
                  "Mało {=a ~%10%b}\n\nDużo {=c ~%90%d}\n\nW sam raz {=e ~%50%f}\n\n"
                  "Ułamek {=g ~%0.1%h}\n",
                  {"wyboru: Mało | a/5 | b/1", "wyboru: Dużo | c/6 | d/5",
                   "wyboru: W sam raz | e/3 | f/2", "wyboru: Ułamek | g/255 | h/1"},
                  {"wiersz 1: uwaga: punkty pełnej odpowiedzi podniesione z 3 do 5, by "
                   "częściowa waga nie dała 0 ani pełnych punktów",
                   "wiersz 3: uwaga: punkty pełnej odpowiedzi podniesione z 3 do 6, by "
                   "częściowa waga nie dała 0 ani pełnych punktów",
                   "wiersz 7: uwaga: punkty pełnej odpowiedzi podniesione z 3 do 255, by "
                   "częściowa waga nie dała 0 ani pełnych punktów",
                   "Pytania wzięte: 4, pominięte: 0."},
                  3},
        Przypadek{"a title not closed and a closing brace without an opening one",
                  "::Bez końca {=a ~b}\n\n::Nawias::Sam } nawias\n\nDobre {=c ~d}\n",
                  {"wyboru: Dobre | c/1 | d/0"},
                  {"wiersz 1: pytanie pominięte: tytuł bez zamykającego ::",
                   "wiersz 3 (Nawias): pytanie pominięte: nawias } bez otwierającego {",
                   "Pytania wzięte: 1, pominięte: 2."}},
        Przypadek{
            "windows line ends and a byte order mark",
            "\xEF\xBB\xBF::Żółw::Zażółć gęślą jaźń {=tak\r\n~nie}\r\n\r\nDrugie {T}\r\n",
            {"wyboru: Zażółć gęślą jaźń | tak/1 | nie/0", "wyboru: Drugie | Prawda/1 | Fałsz/0"},
            {"Pytania wzięte: 2, pominięte: 0."}}),
    [](const auto& test_case) {
        // googletest accepts only letters, digits and underscores in a parameter's name, so
        // "points and weights" becomes "points_and_weights". Two case names that differ only in
        // punctuation would collide here.
        std::string n = test_case.param.nazwa;
        // Without the cast a byte above 127 could be negative as a char, and std::isalnum is
        // undefined for such a value.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// A fixture of its own gives this reader its own suite, so a case name such as "every refusal with
// its line" can be used for both readers.
class Aiken : public ::testing::TestWithParam<Przypadek> {};

// The same whole-list comparison as for GIFT; the number of questions taken is checked here
// through the last line of the report.
TEST_P(Aiken, ReadsQuestionsAndReportsWhatItSkips) {
    const Przypadek& c = GetParam();
    const WynikBanku w = CzytajAiken(c.wejscie, {.punkty = c.punkty});
    EXPECT_EQ(w.format, FormatBanku::kAiken);
    EXPECT_EQ(Opisy(w), c.pytania);
    EXPECT_EQ(w.raport, c.raport);
}

INSTANTIATE_TEST_SUITE_P(
    Banks, Aiken,
    ::testing::Values(
        Przypadek{"historia",
                  "Chrzest Polski odbył się w roku\n"
                  "A. 966\n"
                  "B. 1025\n"
                  "C) 1410\n"
                  "D) 1569\n"
                  "ANSWER: A\n"
                  "\n"
                  "Pierwszym królem Polski był\n"
                  "A) Mieszko I\n"
                  "B) Bolesław Chrobry\n"
                  "ANSWER: B\n"
                  "Bitwa pod Grunwaldem odbyła się w roku\r\n"
                  "A. 1410\r\n"
                  "B. 1466\r\n"
                  "ANSWER:A\r\n",
                  {"wyboru: Chrzest Polski odbył się w roku | 966/2 | 1025/0 | 1410/0 | 1569/0",
                   "wyboru: Pierwszym królem Polski był | Mieszko I/0 | Bolesław Chrobry/2",
                   "wyboru: Bitwa pod Grunwaldem odbyła się w roku | 1410/2 | 1466/0"},
                  {"Pytania wzięte: 3, pominięte: 0."},
                  2},
        Przypadek{"every refusal with its line",
                  "Pięć odpowiedzi\nA. a\nB. b\nC. c\nD. d\nE. e\nANSWER: E\n\n"  // 1
                  "Bez odpowiedzi\nANSWER: A\n\n"                                 // 9
                  "Bez wiersza ANSWER\nA. tak\nB. nie\n\n"                        // 12
                  "Zła litera\nA. tak\nB. nie\nANSWER: C\n\n"                     // 16
                  "Dwie litery\nA. tak\nB. nie\nANSWER: AB\n\n"                   // 21
                  "Treść w dwóch\nwierszach\nA. tak\nB. nie\nANSWER: A\n\n"       // 26
                  "A. odpowiedź bez pytania\nANSWER: A\n\n"                       // 32
                  "Litera dwa razy\nA. tak\nA. nie\nANSWER: A\n\n"                // 35
                  "Stolica Węgier\nA. Győr\nB. Budapeszt\nANSWER: B\n\n"          // 40
                  "Brak ANSWER i zaraz następne\nA. x\nB. y\n"                    // 45
                  "Następne pytanie jest dobre\nA. tak\nB. nie\nANSWER: A\n",     // 48
                  {"wyboru: Następne pytanie jest dobre | tak/1 | nie/0"},
                  {"wiersz 1: pytanie pominięte: 5 odpowiedzi, a test mieści najwyżej cztery",
                   "wiersz 9: pytanie pominięte: brak wierszy odpowiedzi (A. ...)",
                   "wiersz 12: pytanie pominięte: brak wiersza ANSWER: po odpowiedziach",
                   "wiersz 16: pytanie pominięte: ANSWER: C, a nie ma odpowiedzi C",
                   "wiersz 21: pytanie pominięte: wiersz 24: ANSWER: ma podać jedną wielką "
                   "literę, a podaje \"AB\"",
                   "wiersz 26: pytanie pominięte: treść pytania w więcej niż jednym wierszu",
                   "wiersz 32: pytanie pominięte: odpowiedzi bez treści pytania",
                   "wiersz 35: pytanie pominięte: litera A dwa razy",
                   "wiersz 40: pytanie pominięte: odpowiedź A: znak \"ő\" (U+0151), którego "
                   "nie ma w kodzie Mazovia",
                   "wiersz 45: pytanie pominięte: brak wiersza ANSWER: po odpowiedziach",
                   "Pytania wzięte: 1, pominięte: 10."}}),
    [](const auto& test_case) {
        // The same rule for names as in the GIFT suite: "historia" passes unchanged, the spaces of
        // the other case become underscores.
        std::string n = test_case.param.nazwa;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// No file name is given here, so only the content can decide.
TEST(BankFormat, IsJudgedByTheContent) {
    EXPECT_EQ(RozpoznajFormat(kBankGeografia), FormatBanku::kGift);
    // The two answer lines use different marks, a dot and a bracket, and the text still counts as
    // Aiken.
    EXPECT_EQ(RozpoznajFormat("Pytanie\nA. tak\nB) nie\nANSWER: A\n"), FormatBanku::kAiken);
    // An import file: four lines a question, braces that hold no answers.
    EXPECT_EQ(RozpoznajFormat("Zbiór {1, 2} ma\ndwa elementy\n\xED\n\xED\n"), FormatBanku::kDic);
    EXPECT_EQ(RozpoznajFormat("Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\n"), FormatBanku::kDic);
    // The import file is the fallback: a text with no sign of GIFT or Aiken, even an empty one, is
    // taken for it.
    EXPECT_EQ(RozpoznajFormat(""), FormatBanku::kDic);
}

TEST(BankFormat, AnImportFileIsTakenForABankOnlyByItsNameOrByAnswersInBraces) {
    // Two import questions of four lines that carry GIFT's marks as plain text: empty braces, a
    // title between double colons and a $CATEGORY line. None of these is enough to make the text a
    // GIFT bank.
    const std::string kDicZKlamrami =
        "Zbiór pusty zapisujemy jako {}\r\n{}\r\n\xED\r\n\xED\r\n"
        "::Tytuł:: nie tytuł\r\n$CATEGORY: też nie\r\n\xED\r\n\xED\r\n";
    const std::string kAiken = "Pytanie\nA. tak\nB) nie\nANSWER: A\n";
    // The extension decides first, in any letter case: a whole GIFT bank named geo.dic is still an
    // import file, and "Esej {}" is GIFT only when its name ends in .Gift. A .txt name or no name
    // leaves it to the content. There braces count when they open with ~ or =, with # or with a
    // truth value such as T; empty or escaped braces do not.
    const struct {
        std::string bytes, nazwa;
        FormatBanku want;
    } cases[] = {
        {kDicZKlamrami, "ZBIORY.DIC", FormatBanku::kDic},
        {kDicZKlamrami, "zbiory.txt", FormatBanku::kDic},
        {kDicZKlamrami, "", FormatBanku::kDic},
        {kBankGeografia, "geo.dic", FormatBanku::kDic},
        {kAiken, "HISTORIA.Dic", FormatBanku::kDic},
        {kAiken, "historia.txt", FormatBanku::kAiken},
        {"::T:: tylko tytuł\n", "bank.txt", FormatBanku::kDic},
        {"Esej {}\n", "", FormatBanku::kDic},
        {"Esej {}\n", "eseje.Gift", FormatBanku::kGift},
        {"P {~a =b}\n", "bank.txt", FormatBanku::kGift},
        {"Ziemia jest okrągła { T }\n", "", FormatBanku::kGift},
        {"Ile? {#4}\n", "", FormatBanku::kGift},
        {"Ile? \\{=4\\}\n", "", FormatBanku::kDic},
    };
    // The content is printed along with the name because several cases have no name and could not
    // be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(RozpoznajFormat(c.bytes, c.nazwa), c.want) << c.nazwa << ": " << c.bytes;
}

TEST(BankFormat, ReadsEachFormatWithItsReader) {
    // Two points for a full answer, so the answers below show that the options reach the reader
    // chosen by the content.
    WynikBanku gift = CzytajBank(kBankGeografia, {.punkty = 2});
    EXPECT_EQ(gift.format, FormatBanku::kGift);
    ASSERT_EQ(gift.pytania.size(), 5u);
    // Text on both sides of the braces is joined by five underscores where the answers stood.
    // Wisłą gets the full 2 points given above.
    EXPECT_EQ(Opis(gift.pytania[1]),
              "wyboru: Warszawa leży nad _____ w centrum kraju. | Wisłą/2 | Odrą/0");
    // Lines are counted from 1 and include the comment, the category line and the blank lines
    // before the question.
    EXPECT_EQ(gift.pytania[1].linia, 6);

    // Without options a full answer is worth 1 point.
    WynikBanku aiken = CzytajBank("Pytanie\nA. tak\nB) nie\nANSWER: B\n");
    EXPECT_EQ(aiken.format, FormatBanku::kAiken);
    EXPECT_EQ(Opisy(aiken), std::vector<std::string>{"wyboru: Pytanie | tak/0 | nie/1"});

    // The \xED answer of the first question has no text and no points, so Opis leaves it out. The
    // second question ends with the file: its three missing answers are empty but worth a point
    // each and show as "/1".
    WynikBanku dic = CzytajBank("Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\nDrugie\r\n");
    EXPECT_EQ(dic.format, FormatBanku::kDic);
    EXPECT_EQ(Opisy(dic), (std::vector<std::string>{"wpis: Stolica | Warszawa/1 | W-wa/1",
                                                    "wpis: Drugie | /1 | /1 | /1"}));
    EXPECT_EQ(dic.pytania[1].linia, 5);
    EXPECT_EQ(dic.raport, std::vector<std::string>{"Pytania wzięte: 2, pominięte: 0."});
}

// The report of an import file: each line of a UTF-8 file that lost a
// letter to "?", counted as the reader counts lines (CR, LF, CR LF); a file
// in Mazovia bytes loses none; a name that is no .DIC is told.
TEST(BankFormat, TheReportOfAnImportFileNamesEachLineThatLostALetter) {
    struct Case {
        const char* jak;
        std::string bajty;
        std::string nazwa;
        std::vector<std::string> raport;
    } const cases[] = {
        {"utf-8 with CR LF",
         "Ile kosztuje bilet?\r\n10 €\r\nφ\r\n\xED\r\nŻółw\r\n™ i ™ i ≠\r",
         "CENY.DIC",
         {"wiersz 2: uwaga: znak \"€\" (U+20AC), którego nie ma w kodzie Mazovia, zamieniony na "
          "\"?\"",
          "wiersz 6: uwaga: znaki \"™\" (U+2122), \"≠\" (U+2260), których nie ma w kodzie "
          "Mazovia, zamienione na \"?\"",
          "Pytania wzięte: 2, pominięte: 0."}},
        {"lone LF and CR", "a\nb\r€\n", "x.dic",
         {"wiersz 3: uwaga: znak \"€\" (U+20AC), którego nie ma w kodzie Mazovia, zamieniony na "
          "\"?\"",
          "Pytania wzięte: 2, pominięte: 0."}},
        {"mazovia bytes lose nothing", "Stolica\r\nKrak\xA2w\r\n", "A.DIC",
         {"Pytania wzięte: 2, pominięte: 0."}},
        {"after the end mark nothing counts", "a\n\x1A€\n", "A.DIC",
         {"Pytania wzięte: 2, pominięte: 0."}},
        {"a text file taken as an import file", "Stolica\nWarszawa\n", "notatki.txt",
         {"uwaga: to nie jest bank GIFT ani Aiken: plik wczytany jako plik importu DIC (pytanie "
          "i trzy odpowiedzi w czterech wierszach)",
          "Pytania wzięte: 2, pominięte: 0."}},
        {"no name, no word of the format", "Stolica\n„x”\n", "",
         {"uwaga: cudzysłowy drukarskie, półpauzy, pauzy i wielokropki zamienione na zwykłe "
          "znaki (\" ' - ...)",
          "Pytania wzięte: 2, pominięte: 0."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jak);
        // The number of questions in the last line is the one passed in, not one counted from the
        // bytes: the text "Stolica\n„x”\n" is a single question, yet its report says 2.
        const WynikBanku w = RaportDic(c.bajty, c.nazwa, 2);
        EXPECT_EQ(w.format, FormatBanku::kDic);
        EXPECT_EQ(w.raport, c.raport);
    }
    // The reader of all formats gives the same report with the questions.
    const WynikBanku dic = CzytajBank("Bilet\n10 €\n\xED\n\xED\n", {}, "CENY.DIC");
    // The next line reads the first element, so a wrong count must stop the test here.
    ASSERT_EQ(dic.pytania.size(), 1u);
    // The € became "?" in the answer itself, and the two \xED answers are left out by Opis.
    EXPECT_EQ(Opis(dic.pytania[0]), "wpis: Bilet | 10 ?/1");
    // The third argument is 1 because the four lines make one question; with any other number the
    // closing lines would differ.
    EXPECT_EQ(dic.raport, RaportDic("Bilet\n10 €\n\xED\n\xED\n", "CENY.DIC", 1).raport);
}

// Covers both kinds a bank can give: [0] has answers marked with ~ and becomes a choice question,
// [2] has only = answers and becomes a written-answer one.
TEST(BankQuestions, BecomeQuestionsOfTheirKind) {
    WynikBanku w = CzytajGift(kBankGeografia);
    auto wyb = ZrobPytanie(w.pytania[0]);
    EXPECT_EQ(wyb->StreamType(), TPyt_wyb::kStreamType);
    EXPECT_EQ(wyb->IleOdp, 4);
    // The bank was read without options, so the one right answer is worth 1 point.
    EXPECT_EQ(wyb->MaxPkt(), 1);
    auto wpis = ZrobPytanie(w.pytania[2]);
    EXPECT_EQ(wpis->StreamType(), TPyt_Wpis::kStreamType);
    EXPECT_EQ(wpis->IleOdp, 2);
    // Filled by Odczytaj and compared as a whole, so a text or a point value changed on the way
    // into the question object would show.
    Pytanie rec;
    wpis->Odczytaj(rec);
    EXPECT_EQ(rec, w.pytania[2].rec);
}

// The arguments are a weight in percent and the points of a full answer. 50% of 3 is 1.5 and
// rounds to 2. 10% of 4 is 0.4 and would round to nothing, so it is held at 1; 99.9% of 255 is
// 254.7 and would round to the full 255, so it is held at 254. A weight above the whole may exceed
// the full points, but 1000% of 200 stops at 255, the most an answer can have.
TEST(BankPoints, AreTheShareOfTheFullPointsRounded) {
    EXPECT_EQ(bank::PunktyZWagi(100, 1), 1);
    EXPECT_EQ(bank::PunktyZWagi(50, 3), 2);
    EXPECT_EQ(bank::PunktyZWagi(33.33333, 3), 1);
    // A partial weight is never worth nothing nor the full points.
    EXPECT_EQ(bank::PunktyZWagi(10, 4), 1);
    EXPECT_EQ(bank::PunktyZWagi(99.9, 255), 254);
    EXPECT_EQ(bank::PunktyZWagi(0.01, 1), 0) << "1 point leaves no room; the scale is raised";
    EXPECT_EQ(bank::PunktyZWagi(0, 255), 0);
    EXPECT_EQ(bank::PunktyZWagi(100, 255), 255);
    EXPECT_EQ(bank::PunktyZWagi(1000, 200), 255);
    // The result is the smallest scale, not below the one asked for, at which every partial weight
    // rounds to something between nothing and the full points. 50% of 1 rounds to the full 1, so
    // the scale becomes 2.
    EXPECT_EQ(bank::SkalaPunktow({100, 0, 50}, 1), 2);
    EXPECT_EQ(bank::SkalaPunktow({100, 50}, 4), 4);
    EXPECT_EQ(bank::SkalaPunktow({100, 0}, 1), 1);
    EXPECT_EQ(bank::SkalaPunktow({100, 150}, 1), 1) << "above the whole is no partial weight";
    EXPECT_EQ(bank::SkalaPunktow({100, 33.3, 66.7}, 1), 2) << "both a point of two";
    // 90% rounds to the full points at 3, 4 and 5 (2.7, 3.6 and 4.5); at 6 it gives 5.4, which
    // rounds to 5, so the search ends there.
    EXPECT_EQ(bank::SkalaPunktow({100, 90}, 3), 6);
    // 0.1% would need a scale of 500 to round to 1, so the scale stops at its limit of 255;
    // PunktyZWagi then holds the share at 1 point.
    EXPECT_EQ(bank::SkalaPunktow({100, 0.1}, 1), 255);
    // Up to five decimals, with trailing zeros dropped. That is exact enough to come back:
    // 33.33333% of 3 points is 1 again, as checked above.
    EXPECT_EQ(bank::Procent(1, 3), "33.33333");
    EXPECT_EQ(bank::Procent(2, 4), "50");
    // No points out of none gives "0" and must not divide by zero.
    EXPECT_EQ(bank::Procent(0, 0), "0");
}

// A text Mazovia can hold comes back in Mazovia; one it cannot is refused
// with what the reader reports, about no file and with no cause of the
// system's.
TEST(BankTexts, BecomeMazoviaOrSayWhichCharacterCannot) {
    // An empty `detail` means that the text must convert and `mazovia` is compared; otherwise the
    // conversion must fail and `mazovia` is not looked at.
    struct Case {
        std::string utf8;
        std::string mazovia;  // when it converts
        std::string detail;   // when it is refused
    };
    // A tab becomes a space, and typographic quotes and dashes take their plain form before the
    // check against Mazovia, so they are not refused. "a\xC3" ends in the middle of a two-byte
    // UTF-8 character. The control character \x01 is told by its number alone, without being
    // quoted. 255 characters are the longest text that fits.
    const Case cases[] = {
        {"Łódź\tleży", MZ("Łódź leży"), ""},
        {"\u201Ecytat\u201D \u2013 tak", "\"cytat\" - tak", ""},
        {std::string(255, 'x'), std::string(255, 'x'), ""},
        {"a\xC3", "", "treść: niepoprawny zapis UTF-8"},
        {"cena 5 €", "", "treść: znak \"€\" (U+20AC), którego nie ma w kodzie Mazovia"},
        {"a\x01", "", "treść: znak (U+0001), którego nie ma w kodzie Mazovia"},
        {std::string(256, 'x'), "", "treść: 256 znaków, a test mieści najwyżej 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // The second argument names the part of the question and opens the message, as in "treść:
        // 256 znaków".
        const Result<std::string> m = bank::DoMazovii(c.utf8, "treść");
        if (c.detail.empty()) {
            ASSERT_TRUE(m.ok()) << m.error().detail;
            EXPECT_EQ(*m, c.mazovia);
        } else {
            ASSERT_FALSE(m.ok());
            EXPECT_EQ(m.error().detail, c.detail);
            EXPECT_EQ(m.error().err, 0);
            EXPECT_EQ(m.error().path, "");
        }
    }
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// Builds a question as a reader would deliver it, from UTF-8 texts and points. `linia` is not set
// here; the tests whose notes carry question numbers set it themselves.
PytanieBanku Pyt(bool wyboru, const std::string& tekst,
                 std::vector<std::pair<std::string, uint8_t>> odp) {
    PytanieBanku p;
    p.wyboru = wyboru;
    p.rec.Pytanie = Utf8ToMazovia(tekst);
    // The index is not checked against the record, so `odp` must not have more entries than the
    // record has answers. Places that are not filled keep their initial value.
    for (std::size_t i = 0; i < odp.size(); ++i)
        p.rec.Odpowiedzi[i] = {Utf8ToMazovia(odp[i].first), odp[i].second};
    return p;
}

// Splits questions into records and kinds so that both can be compared while `linia` is left out:
// a question built by Pyt has no line, one read from a text does. The kinds are appended to
// `rodzaje`, which must therefore be empty at the call.
std::vector<Pytanie> Rekordy(const std::vector<PytanieBanku>& v, std::vector<bool>* rodzaje) {
    std::vector<Pytanie> out;
    for (const auto& p : v) {
        out.push_back(p.rec);
        rodzaje->push_back(p.wyboru);
    }
    return out;
}

TEST(GiftExport, ReadsBackAsTheSameQuestions) {
    // Each question tries something that could be lost on the way. Special characters need
    // escaping, and a choice with a single answer would read back as a written-answer question if
    // it were written with = alone. Points go out as percentages: 254 of 255 is 99.60784%, which
    // rounds back to 254. Questions where no answer has points and one with an empty text must
    // come back too.
    const std::vector<PytanieBanku> pytania = {
        Pyt(true, "Stolicą Polski jest", {{"Kraków", 0}, {"Warszawa", 2}, {"Gdańsk", 0}}),
        Pyt(true, "Znaki {specjalne} = ~ # : \\ w treści", {{"a=b", 3}, {"{c}", 1}, {"~d#", 0}}),
        Pyt(true, "Trzy z trzech", {{"jeden", 1}, {"dwa", 2}, {"trzy", 3}, {"zero", 0}}),
        Pyt(true, "Obie dobre", {{"ta", 5}, {"i ta", 5}}),
        Pyt(true, "Jedna odpowiedź", {{"jedyna", 1}}),
        Pyt(true, "Bez punktów", {{"nic", 0}, {"też nic", 0}}),
        Pyt(true, "Warszawa leży nad _____ w centrum kraju.", {{"Wisłą", 1}, {"Odrą", 0}}),
        Pyt(false, "Najwyższy szczyt Tatr po polskiej stronie to", {{"Rysy", 2}, {"rysy", 1}}),
        Pyt(false, "Ile to 7 · 8?", {{"56", 255}, {"pięćdziesiąt sześć", 254}, {"5 6", 0}}),
        Pyt(false, "Bez punktów też", {{"x", 0}}),
        Pyt(true, "", {{"pusta treść", 1}, {"druga", 0}}),
        // An arrow would read back as a matching question.
        Pyt(false, "Strzałka -> w treści", {{"->sy", 1}, {"a->b", 1}}),
    };
    std::vector<std::string> uwagi;
    const std::string gift = ZapiszGift(pytania, &uwagi);
    // No notes: each of these questions can be carried in full.
    EXPECT_TRUE(uwagi.empty());
    // Read without options, so a full answer would be worth 1 point by default. The text itself
    // must carry the full points, or the 5, 3 and 255 above would not come back.
    const WynikBanku w = CzytajGift(gift);
    EXPECT_EQ(w.pominiete, 0) << gift;
    std::vector<bool> chciane, wczytane;
    EXPECT_EQ(Rekordy(w.pytania, &wczytane), Rekordy(pytania, &chciane)) << gift;
    // Must follow the comparison of the records, because the two Rekordy calls there fill these
    // vectors.
    EXPECT_EQ(wczytane, chciane);
    EXPECT_EQ(RozpoznajFormat(gift), FormatBanku::kGift);
}

TEST(GiftExport, LeavesOutWhatItCannotCarryAndSaysSo) {
    std::vector<PytanieBanku> pytania = {
        Pyt(true, "Bez odpowiedzi", {}),
        Pyt(true, "Po pustej", {{"a", 1}, {"", 0}, {"c", 1}}),
        Pyt(false, "Spacje", {{"Rysy ", 1}}),
    };
    // The notes name a question by its `linia`, so the questions are numbered from 1 in the order
    // of the list.
    for (std::size_t i = 0; i < pytania.size(); ++i) pytania[i].linia = static_cast<int>(i) + 1;
    std::vector<std::string> uwagi;
    // Written and read back in one step: `uwagi` holds what the writer had to say, `w` what
    // survived.
    const WynikBanku w = CzytajGift(ZapiszGift(pytania, &uwagi));
    // Three degrees of loss. A question without answers is left out whole; an empty answer ends
    // the list, so "c" behind it is dropped together with its point; and the blank after "Rysy" is
    // only warned about, since the reader trims it.
    EXPECT_EQ(uwagi, (std::vector<std::string>{
                         "pytanie 1: pominięte, bo nie ma odpowiedzi w grze",
                         "pytanie 2: odpowiedzi po pustej pominięte (nie są w grze)",
                         "pytanie 3: spacje na początku i końcu tekstów przepadną"}));
    // Two of the three questions return, and "Rysy" comes back without its blank.
    EXPECT_EQ(Opisy(w),
              (std::vector<std::string>{"wyboru: Po pustej | a/1", "wpis: Spacje | Rysy/1"}));
}

TEST(AikenExport, ReadsBackAsTheSameQuestions) {
    // Each question has exactly one answer with points, which is what a single ANSWER letter can
    // express. The braces in the second text must not make the result look like GIFT.
    const std::vector<PytanieBanku> pytania = {
        Pyt(true, "Chrzest Polski odbył się w roku",
            {{"966", 2}, {"1025", 0}, {"1410", 0}, {"1569", 0}}),
        Pyt(true, "Bitwa pod Grunwaldem: {rok}", {{"1466", 0}, {"1410", 2}}),
    };
    std::vector<std::string> uwagi;
    const std::string aiken = ZapiszAiken(pytania, &uwagi);
    // The exact text is fixed here: a dot after each letter, the letter of the one answer with
    // points after ANSWER, and a blank line after every question, the last one included.
    EXPECT_EQ(aiken,
              "Chrzest Polski odbył się w roku\nA. 966\nB. 1025\nC. 1410\nD. 1569\nANSWER: A\n\n"
              "Bitwa pod Grunwaldem: {rok}\nA. 1466\nB. 1410\nANSWER: B\n\n");
    EXPECT_EQ(uwagi.size(), 2u);  // the points, which Aiken does not keep
    // The format keeps no points, so the 2 has to be given again. With the default of 1 the
    // records would differ from those written.
    const WynikBanku w = CzytajAiken(aiken, {.punkty = 2});
    std::vector<bool> chciane, wczytane;
    EXPECT_EQ(Rekordy(w.pytania, &wczytane), Rekordy(pytania, &chciane));
    // "{rok}" does not open with an answer mark, so the text is still recognised as Aiken without
    // a file name.
    EXPECT_EQ(RozpoznajFormat(aiken), FormatBanku::kAiken);
}

TEST(AikenExport, LeavesOutWhatAikenCannotHold) {
    // The first four fail for different reasons: a written answer has no letters to choose from,
    // two answers are both right, no answer is right, and a text beginning with "A." would read
    // back as an answer line. Only the fifth can be written.
    std::vector<PytanieBanku> pytania = {
        Pyt(false, "Wpisz", {{"Rysy", 1}}),
        Pyt(true, "Częściowe", {{"a", 1}, {"b", 1}}),
        Pyt(true, "Bez punktów", {{"a", 0}, {"b", 0}}),
        Pyt(true, "A. wygląda jak odpowiedź", {{"a", 1}, {"b", 0}}),
        Pyt(true, "Dobre", {{"tak", 1}, {"nie", 0}}),
    };
    // Gives the numbers 1 to 5, which the notes below must repeat.
    for (std::size_t i = 0; i < pytania.size(); ++i) pytania[i].linia = static_cast<int>(i) + 1;
    std::vector<std::string> uwagi;
    const std::string aiken = ZapiszAiken(pytania, &uwagi);
    EXPECT_EQ(aiken, "Dobre\nA. tak\nB. nie\nANSWER: A\n\n");
    // One note for each question left out and none for the good one. The size is asserted because
    // the loops below index the first four notes.
    ASSERT_EQ(uwagi.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(uwagi[i].starts_with("pytanie " + std::to_string(i + 1) + ": pominięte"))
            << uwagi[i];
    // The written-answer question's note is told apart, with its number.
    EXPECT_EQ(NumerNotyWpisu(uwagi[0]), 1);
    // The other reasons for leaving a question out must not be mistaken for the written-answer
    // note, although they open with the same words.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(NumerNotyWpisu(uwagi[i]), std::nullopt);
    // NotaWpisu writes the note and NumerNotyWpisu reads the number back out of it, so the two
    // must keep the same wording; a number of five digits has to survive whole.
    EXPECT_EQ(NumerNotyWpisu(NotaWpisu(16380)), 16380);
}

}  // namespace
}  // namespace mtw
