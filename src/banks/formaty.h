#pragma once
// The formats of question banks and import files, in one table: for each its
// name on mtw's command line and in reports, the extension that decides it
// by a file's name, the files the teacher's import offers, the test of its
// content, its reader and its writer. The reading of a bank (CzytajBank),
// mtw's import and export with their help, the teacher's import and the
// completion of mtw all go by this table, so a format is added here or not
// at all.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "banks/bank.h"

namespace mtw {

struct OpisFormatu {
    FormatBanku format;
    const char* nazwa;         // "gift": the name of mtw's --format
    const char* wyswietlana;   // "GIFT": the name in reports and help
    const char* rozszerzenie;  // ".GIFT": a file so named is of this format; "": none
    const char* wzorzec;       // "*.GIFT": the files the teacher's import offers
    // True when a text (UTF-8, no byte-order mark) reads as the format; null
    // for the format of a file that no other format claims.
    bool (*rozpoznaj)(std::string_view tekst);
    // The questions of a file's bytes; `nazwa` is the file's name, or empty
    // when the format was given rather than found.
    WynikBanku (*czytaj)(std::string_view bytes, const OpcjeBanku& opcje, std::string_view nazwa);
    // The questions as the format, handed to `pisz` a question at a time,
    // with a line in `uwagi` (UTF-8) for each the format cannot carry; null
    // when the format is read only.
    void (*zapisz)(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                   const PiszBank& pisz);
};

// Every format, in the order their names are listed.
std::span<const OpisFormatu> FormatyBanku();
const OpisFormatu& OpisFormatuBanku(FormatBanku f);
// "DIC", "GIFT" or "Aiken".
const char* NazwaFormatu(FormatBanku f);
// The format of mtw's name ("gift"), or null.
const OpisFormatu* FormatONazwie(std::string_view nazwa);

// mtw's names of the formats ("dic", "gift", "aiken"); with `do_zapisu`,
// those with a writer only.
std::vector<std::string> NazwyFormatow(bool do_zapisu);
// The names in reports of the banks (the formats found by their content),
// joined by `spojnik` ("GIFT lub Aiken"); with `do_zapisu`, those with a
// writer only.
std::string NazwyBankow(const std::string& spojnik, bool do_zapisu);
// The files the teacher's import offers, every format's ("*.DIC;*.GIFT;*.TXT").
std::string WzorzecImportu();

// The format of a file named `nazwa`: the format whose extension it has (in
// any case), else the first whose content test its text passes (a byte-order
// mark left out), else the import file.
FormatBanku RozpoznajFormat(std::string_view bytes, std::string_view nazwa = {});

// Reads a file of the format RozpoznajFormat finds. The import file never
// skips a question: its report holds just the counts.
WynikBanku CzytajBank(std::string_view bytes, const OpcjeBanku& opcje = {},
                      std::string_view nazwa = {});

}  // namespace mtw
