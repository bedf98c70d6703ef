#pragma once
// Question banks from learning platforms (GIFT and Aiken, UTF-8 text) and the
// import file (*.DIC): what their readers share. A reader turns a bank into
// questions of our two kinds and a report that names, with its line number,
// every question the test format cannot hold; such a question is skipped,
// never changed to fit.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/pyt_dane.h"
#include "model/pytanie.h"
#include "platform/base/result.h"

namespace mtw {

// Where a bank writer hands its text, piece by piece as it is made (a
// question at a time), so that no writer holds a whole bank.
using PiszBank = std::function<void(std::string_view)>;

class TCollection;

enum class FormatBanku { kDic, kGift, kAiken };

struct OpcjeBanku {
    // Points of a full answer (1..255); a partial one gets its share.
    int punkty = 1;
};

struct PytanieBanku {
    bool wyboru = true;  // a choice question, else a written-answer one
    Pytanie rec;         // Mazovia texts, points
    int linia = 0;       // line of the bank where the question starts
};

struct WynikBanku {
    FormatBanku format = FormatBanku::kGift;
    std::vector<PytanieBanku> pytania;  // in the bank's order
    // The report, UTF-8, one line each: the skipped questions and the notes
    // (such as dropped feedback) with their line numbers, then the counts.
    std::vector<std::string> raport;
    int wziete = 0;
    int pominiete = 0;
};

// The text of an import file in which typographic punctuation can have
// been given its plain form: all of it when it is read as UTF-8, else none.
std::string_view TekstUtf8Dic(std::string_view bytes);

// The report of an import file of which `wziete` questions were taken, as a
// bank's (UTF-8, one line each): a note when its name `nazwa` (none given:
// no note) does not end in .DIC, so it was taken as one for want of another
// format; a note on each line where a character Mazovia lacks became "?";
// the note on typographic punctuation; the counts.
WynikBanku RaportDic(std::string_view bytes, std::string_view nazwa, int wziete);

// The questions of an import file's bytes, written-answer ones, `linia` the
// line of the file where each starts: the one way from an import file to
// questions (the import file's reader of the formats, CzytajDicJakoBank, by
// which DodajPytaniaImportu goes).
std::vector<PytanieBanku> PytaniaDic(std::string_view bytes);

// An import file read as a bank: its questions and RaportDic's report.
WynikBanku CzytajDicJakoBank(std::string_view bytes, std::string_view nazwa);

// The question object of a read question, its totals derived.
std::unique_ptr<TPyt_Dane> ZrobPytanie(const PytanieBanku& p);

// The questions a test can hold from a collection of a test (choice and
// written-answer questions) as records with their kind; `linia` is the
// question's number from 1.
std::vector<PytanieBanku> PytaniaTestu(const TCollection& kol);

// Helpers of the readers and writers.
namespace bank {

// The Mazovia form of a UTF-8 text (a tab taken as a space, typographic
// punctuation in its plain form), or an Error with the reason as its detail
// (UTF-8, no errno value, no file) when a character is one Mazovia lacks, a
// control character, malformed UTF-8, or the text is longer than 255
// characters in Mazovia. `co` names the text in the reason ("treść",
// "odpowiedź 2").
Result<std::string> DoMazovii(std::string_view utf8, const std::string& co);

// Points of an answer with weight `procent` of a full one worth `punkty`:
// rounded, never above 255 (nor below 0). A partial weight (above 0, below
// 100) gets at least 1 and less than `punkty` where `punkty` leaves room.
uint8_t PunktyZWagi(double procent, int punkty);

// The full answer's points of a question whose answers have the weights
// `wagi` (percent): `punkty`, or the least number above it (up to 255) at
// which every partial weight rounds to neither 0 nor the full points.
int SkalaPunktow(const std::vector<double>& wagi, int punkty);

// Percentage of `pkt` in `max`, as a short decimal ("50", "33.33333").
std::string Procent(int pkt, int max);

// The answers in play of a question being written out (those before its
// first empty answer), with a line in `uwagi` (UTF-8) for what the bank
// cannot carry of it: answers after an empty one, blanks at the ends of a
// text (banks keep none).
int DoZapisu(const PytanieBanku& p, std::vector<std::string>* uwagi);

// The one note of an import on the typographic punctuation (quotes, dashes,
// the ellipsis) of `utf8` that took its plain form (PlainPunctuation);
// empty when the text has none.
std::string UwagaOInterpunkcji(std::string_view utf8);

// Text without blanks at either end (spaces, tabs, line ends).
std::string_view Przytnij(std::string_view s);

// A bank's text without the byte-order mark it may begin with.
std::string_view BezBom(std::string_view s);

// True when `nazwa` ends with `rozszerzenie` (".DIC"), in any case.
bool MaRozszerzenie(std::string_view nazwa, std::string_view rozszerzenie);

// Collects the report and the counts of one reading.
class Raport {
  public:
    explicit Raport(WynikBanku& w) : w_(w) {}
    // The question starting at `linia`, named `nazwa` (may be empty), is skipped.
    void Pomin(int linia, const std::string& nazwa, const std::string& powod);
    // A note on a question that was taken.
    void Uwaga(int linia, const std::string& nazwa, const std::string& tekst);
    void Wez(PytanieBanku p);
    // Appends the note on typographic punctuation when the bank's text
    // `zrodlo` (UTF-8) has any (UwagaOInterpunkcji), then the closing line
    // with the counts.
    void Zakoncz(std::string_view zrodlo);

  private:
    static std::string Naglowek(int linia, const std::string& nazwa);
    WynikBanku& w_;
};

}  // namespace bank
}  // namespace mtw
