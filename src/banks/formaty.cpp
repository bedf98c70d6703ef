/*
 * Answers questions about bank formats from one constant table, a row per format, walked from the
 * top. To read a file, CzytajBank asks RozpoznajFormat for the kind, finds its row through
 * OpisFormatuBanku and calls that row's reader with the bytes. A null pointer in a row means the
 * format has no content test or no writer, so it has to be checked before a call.
 */
#include "banks/formaty.h"


#include "banks/aiken.h"
#include "banks/gift.h"

namespace mtw {
namespace {

// An Aiken bank may hold in its texts braces of GIFT's form; Aiken's
// stricter layout of lines decides.
bool WygladaNaGiftNieAiken(std::string_view tekst) {
    // GIFT's row stands before Aiken's and the first passing test wins, so a text that passes both
    // has to be turned down here to reach Aiken's row.
    return WygladaNaGift(tekst) && !WygladaNaAiken(tekst);
}

// The order of the rows matters: names are listed in it, content tests are tried in it, and row 0
// is what OpisFormatuBanku falls back on.
constexpr OpisFormatu kFormaty[] = {
    {
        .format = FormatBanku::kDic,
        .nazwa = "dic",
        .wyswietlana = "DIC",
        .rozszerzenie = ".DIC",
        .wzorzec = "*.DIC",
        .rozpoznaj = nullptr,
        .czytaj = [](std::string_view bytes, const OpcjeBanku&, std::string_view nazwa) {
            return CzytajDicJakoBank(bytes, nazwa);
        },
        .zapisz = nullptr,
    },
    {
        .format = FormatBanku::kGift,
        .nazwa = "gift",
        .wyswietlana = "GIFT",
        .rozszerzenie = ".GIFT",
        .wzorzec = "*.GIFT",
        .rozpoznaj = WygladaNaGiftNieAiken,
        .czytaj = [](std::string_view bytes, const OpcjeBanku& opcje, std::string_view) {
            return CzytajGift(bytes, opcje);
        },
        .zapisz = [](const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                     const PiszBank& pisz) { ZapiszGift(pytania, uwagi, pisz); },
    },
    {
        // No extension of its own: a bank of plain text, told by its lines.
        .format = FormatBanku::kAiken,
        .nazwa = "aiken",
        .wyswietlana = "Aiken",
        .rozszerzenie = "",
        .wzorzec = "*.TXT",
        .rozpoznaj = WygladaNaAiken,
        .czytaj = [](std::string_view bytes, const OpcjeBanku& opcje, std::string_view) {
            return CzytajAiken(bytes, opcje);
        },
        .zapisz = [](const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                     const PiszBank& pisz) { ZapiszAiken(pytania, uwagi, pisz); },
    },
};

// The format of a file no other format claims.
constexpr FormatBanku kDomyslny = FormatBanku::kDic;

}  // namespace

std::span<const OpisFormatu> FormatyBanku() {
    return kFormaty;
}

const OpisFormatu& OpisFormatuBanku(FormatBanku f) {
    for (const OpisFormatu& o : kFormaty)
        if (o.format == f) return o;
    return kFormaty[0];
}

const char* NazwaFormatu(FormatBanku f) {
    return OpisFormatuBanku(f).wyswietlana;
}

const OpisFormatu* FormatONazwie(std::string_view nazwa) {
    for (const OpisFormatu& o : kFormaty)
        if (nazwa == o.nazwa) return &o;
    return nullptr;
}

std::vector<std::string> NazwyFormatow(bool do_zapisu) {
    std::vector<std::string> out;
    for (const OpisFormatu& o : kFormaty)
        if (!do_zapisu || o.zapisz) out.emplace_back(o.nazwa);
    return out;
}

std::string NazwyBankow(const std::string& spojnik, bool do_zapisu) {
    std::vector<std::string> nazwy;
    for (const OpisFormatu& o : kFormaty)
        if (o.rozpoznaj && (!do_zapisu || o.zapisz)) nazwy.emplace_back(o.wyswietlana);
    std::string out;
    // The joiner brings its own spaces and goes only before the last name: " lub " gives "GIFT lub
    // Aiken". Earlier gaps would get ", ".
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        out += (i == 0 ? "" : i + 1 == nazwy.size() ? spojnik : ", ") + nazwy[i];
    return out;
}

std::string WzorzecImportu() {
    std::string out;
    for (const OpisFormatu& o : kFormaty) out += (out.empty() ? "" : ";") + std::string(o.wzorzec);
    return out;
}

FormatBanku RozpoznajFormat(std::string_view bytes, std::string_view nazwa) {
    // The name outranks the content: "x.dic" is DIC even when its text holds GIFT answers. An
    // empty extension is passed over, since every name ends with an empty suffix.
    for (const OpisFormatu& o : kFormaty)
        if (*o.rozszerzenie && bank::MaRozszerzenie(nazwa, o.rozszerzenie)) return o.format;
    // Only the content tests get this shortened text; CzytajBank hands the reader the bytes as
    // they came.
    const std::string_view tekst = bank::BezBom(bytes);
    for (const OpisFormatu& o : kFormaty)
        if (o.rozpoznaj && o.rozpoznaj(tekst)) return o.format;
    return kDomyslny;
}

WynikBanku CzytajBank(std::string_view bytes, const OpcjeBanku& opcje, std::string_view nazwa) {
    return OpisFormatuBanku(RozpoznajFormat(bytes, nazwa)).czytaj(bytes, opcje, nazwa);
}

}  // namespace mtw
