// mtw import IN.DIC OUT.MTW: a new test of written-answer questions from an
// import file, with default headers, saved as the teacher program saves it.
// With --format and a bank's name (banks/formaty.h: gift, aiken) the input is
// a question bank of a learning platform, read with its report of what the
// test cannot hold.

#include <iostream>

#include "banks/bank.h"
#include "banks/formaty.h"
#include "banks/import.h"
#include "commands.h"
#include "model/plik_testu.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "records/ruczen.h"
#include "platform/base/replace.h"
#include "platform/stream/collection.h"
#include "platform/ui/commands.h"
#include "results/wyniki.h"
#include "text/liczby.h"
#include "tool_commands.h"
#include "views/info.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw import: " + utf8};
}

void ZapiszTestImportu(const std::string& out, TTest& test) {
    // The results can hold no longer name: the runs would lose their test.
    if (const std::string nazwa = Utf8ToMazovia(BaseName(out)); !NazwaTestuMiesciSie(nazwa))
        Fail(out + ": " + MazoviaToUtf8(ZaDlugaNazwaTestu(nazwa)) + " Nic nie zapisano.");
    // The previous contents of OUT go to the same name with the extension
    // .BAK, as when the teacher saves over a test; both are replaced whole.
    const Result<void> r = ZapiszTestDoPliku(out, test, BackupName(out));
    if (!r) {
        const Error& e = r.error();
        const std::string what = e.kind != kErrorKindBackup ? OpisBledu(BladTestu::kZapis)
                                                            : MZ("Błąd zapisu kopi pliku ") + out;
        Fail(e.path + ": " + MazoviaToUtf8(what + ": " + e.Cause()));
    }
    std::cout << Liczebnik(test.TestKol->Count(), "pytanie", "pytania", "pytań") << " zapisano w "
              << out << '\n';
}

// mtw's names of the banks ("gift albo aiken").
std::string NazwyBankowPolecenia() {
    std::string out;
    for (const OpisFormatu& f : FormatyBanku())
        if (f.rozpoznaj) out += (out.empty() ? "" : " albo ") + std::string(f.nazwa);
    return out;
}

struct WyborBanku {
    std::string format;  // a name of banks/formaty.h
    bool strict = false;
    int points = 1;
};

void ImportujBank(const std::string& in, const std::string& out, const std::string& bytes,
                  const WyborBanku& o) {
    const OpcjeBanku opcje{.punkty = o.points};
    // The format is given, not found: no name goes to the reader.
    const WynikBanku w = FormatONazwie(o.format)->czytaj(bytes, opcje, {});
    for (const std::string& line : w.raport) std::cout << line << '\n';
    std::cout << std::flush;
    if (o.strict && w.pominiete > 0)
        Fail("--strict: pominięto " + std::to_string(w.pominiete) + " z " +
             Liczebnik(w.wziete + w.pominiete, "pytania", "pytań", "pytań") + "; nie zapisano " +
             out);
    if (w.wziete == 0) Fail(in + ": żadnego pytania do zapisania; nie zapisano " + out);
    if (w.wziete > MaxCollectionSize)
        Fail(in + ": " + Liczebnik(w.wziete, "pytanie", "pytania", "pytań") + ", a test mieści " +
             std::to_string(MaxCollectionSize));
    TTest test = NowyTest();
    for (const PytanieBanku& p : w.pytania) test.TestKol->Insert(ZrobPytanie(p));
    ZapiszTestImportu(out, test);
}

void Run(const std::string& in, const std::string& out, bool force, const WyborBanku& o) {
    if (FileExists(out) && !force) Fail(out + " już istnieje (nadpisanie: --force)");
    // Refused before the import file is even read: OUT would be its own
    // backup, and the old test would be gone.
    if (const std::string bak = BackupName(out); BackupIsTarget(out, bak))
        Fail(out + ": " + MazoviaToUtf8(CauseText(kErrSameAsBackup)) +
             " (test nie może mieć rozszerzenia .BAK)");
    RegisterTestTypes();
    // The file is read, and refused (missing, no text, empty), as the teacher
    // program reads it; here its message is the command's error line.
    const Result<std::string> bytes = CzytajPlikImportu(in);
    if (!bytes) Fail(MazoviaToUtf8(bytes.error().detail));
    if (FormatONazwie(o.format)->format != FormatBanku::kDic)
        return ImportujBank(in, out, *bytes, o);
    TTest test = NowyTest();
    // The format is given, not found: no name goes to the reader.
    const Result<WynikBanku> raport = DodajPytaniaImportu(in, *bytes, *test.TestKol, {});
    if (!raport) Fail(MazoviaToUtf8(raport.error().detail));
    // The notes of the report (each line that lost a letter, the
    // punctuation); the count follows in the line of the save.
    for (std::size_t i = 0; i + 1 < raport->raport.size(); ++i)
        std::cout << raport->raport[i] << '\n';
    ZapiszTestImportu(out, test);
}

}  // namespace

void AddImportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("import", "Test z pliku importu (*.DIC) lub z banku pytań " +
                                                 NazwyBankow(" albo ", false));
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    cmd->add_option("IN", *in, "plik importu (*.DIC) albo bank pytań w UTF-8")->required();
    cmd->add_option("OUT", *out, "plik testu do zapisania")->required();
    cmd->add_flag("--force", *force, "zastąp istniejący plik (poprzedni trafia do .BAK)");
    const char* dic = OpisFormatuBanku(FormatBanku::kDic).nazwa;
    auto bank = std::make_shared<WyborBanku>(WyborBanku{.format = dic});
    cmd->add_option("--format", bank->format,
                    "format pliku wejściowego (domyślnie " + std::string(dic) + ")")
        ->check(CLI::IsMember(NazwyFormatow(false)));
    auto* strict = cmd->add_flag("--strict", bank->strict,
                                 "każde pominięte pytanie jest błędem; nic nie jest zapisane");
    auto* points =
        cmd->add_option("--points", bank->points, "punkty pełnej odpowiedzi (domyślnie 1)")
            ->check(CLI::Range(1, 255));
    cmd->callback([=] {
        if (bank->format == dic && (strict->count() > 0 || points->count() > 0))
            Fail("--strict i --points działają z --format " + NazwyBankowPolecenia());
        Run(*in, *out, *force, *bank);
    });
}

}  // namespace mtw::tool
