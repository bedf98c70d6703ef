// mtw results [--csv [--raw] | --summary [--ascii] | --html OUT | --watch] [FILE]:
// the results file deciphered, as a table, as CSV for spreadsheets, as a
// summary per test and class, as one HTML page, or live while a lab runs.

#include <iostream>

#include "commands.h"
#include "odpowiedzi.h"
#include "lister/podsumowanie.h"
#include "lister/wyniki.h"
#include "lister/wyniki_eksport.h"
#include "platform/base/console.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "tool_commands.h"
#include "watch.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

struct Wybor {
    std::string file;
    bool csv = false, raw = false, summary = false, ascii = false, watch = false;
    std::string html;
    bool items = false;
    std::string tests, answers;
};

std::string PlikWynikow(const std::string& file) {
    if (!file.empty()) return file;
    auto found = ZnajdzPlikWynikow("");
    if (!found) Fail(std::string("brak pliku ") + kNazwaWynikow + " w bieżącym katalogu");
    return *found;
}

void ZapiszHtml(const std::string& path, const std::string& page) {
    const FileResult r = ReplaceFileContents(path, page);
    if (!r.ok()) Fail(path + ": " + MazoviaToUtf8(r.Cause()));
}

void Run(Wybor w) {
    const std::string path = PlikWynikow(w.file);
    // A terminal that cannot show UTF-8 gets the ASCII forms without being
    // asked; what goes to a file or a pipe stays as chosen.
    if ((w.watch || StdoutIsTerminal()) && !LocaleIsUtf8()) w.ascii = true;
    if (w.watch) {
        Obserwuj(path, w.ascii);
        return;
    }
    if (w.items) {
        std::cout << StatystykaPytanTekst(path, w.tests, w.ascii);
        return;
    }
    if (!w.answers.empty() && w.html.empty()) {
        std::cout << ArkuszeTekst(path, w.tests, w.answers, w.ascii);
        return;
    }
    int err = 0;
    std::optional<std::string> bytes = CzytajCalyPlik(path, &err);
    if (!bytes) Fail(BladPlikuWynikow(path, err));
    std::size_t rest = 0;
    std::vector<RUczen> records = RekordyWynikow(*bytes, CurrentSettings().results_key, &rest);
    if (rest != 0)
        std::cerr << "mtw results: " << path << ": " << rest
                  << " bajtów na końcu nie tworzy pełnego wpisu; pominięte\n";
    if (w.summary || !w.html.empty()) {
        const Podsumowanie p = Podsumuj(records, TestyWKatalogu(DirName(path)));
        if (w.summary) std::cout << PodsumowanieTekst(p, w.ascii);
        if (!w.html.empty()) {
            // A slip of the arguments must not put a page over the results.
            if (SameFile(w.html, path))
                Fail(w.html + ": to jest plik wyników; strona nie zostanie zapisana");
            ZapiszHtml(w.html,
                       PodsumowanieHtml(p, path, SekcjeOdpowiedziHtml(path, w.tests, w.answers)));
        }
        return;
    }
    if (w.csv) {
        std::cout << WynikiCsv(records, w.raw ? CsvForma::kSurowa : CsvForma::kBezpieczna);
        return;
    }
    std::cout << WynikiTabela(records);
}

}  // namespace

void AddResultsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "results",
        "Plik wyników odszyfrowany: tabela, CSV, podsumowanie, strona HTML lub podgląd na żywo");
    auto w = std::make_shared<Wybor>();
    cmd->add_option("FILE", w->file, "plik wyników (domyślnie PRS310_T.WYN w bieżącym katalogu)");
    auto* csv = cmd->add_flag("--csv", w->csv, "CSV z wierszem nagłówka");
    cmd->add_flag("--raw", w->raw,
                  "w CSV teksty dokładnie jak zapisane, także te, które arkusz weźmie za formułę")
        ->needs(csv);
    auto* summary = cmd->add_flag(
        "--summary", w->summary,
        "podsumowanie według testów i klas: podejścia, średnia, mediana, oceny, histogram");
    auto* html = cmd->add_option("--html", w->html,
                                 "podsumowanie jako strona HTML z wykresem ocen, zapisana w pliku")
                     ->type_name("PLIK");
    auto* watch = cmd->add_flag(
        "--watch", w->watch,
        "podgląd pracowni na żywo: trwające podejścia i ukończone, odświeżany po każdej zmianie "
        "pliku; q kończy");
    auto* items = cmd->add_flag(
        "--items", w->items,
        "pytania testów z dziennika odpowiedzi: łatwość, moc różnicująca, wybierane odpowiedzi");
    cmd->add_option("--tests", w->tests,
                    "katalog z plikami testów (domyślnie katalog pliku wyników)")
        ->type_name("KATALOG");
    auto* answers = cmd->add_option(
        "--answers", w->answers,
        "karta odpowiedzi podejścia: jego wiersz w tabeli (1 = pierwszy) albo imię, nazwisko "
        "lub oba")
        ->type_name("NR|NAZWISKO");
    cmd->add_flag("--ascii", w->ascii,
                  "litery bez polskich znaków (dla --summary, --watch, --items i --answers)");
    items->excludes(csv)->excludes(summary)->excludes(html)->excludes(watch)->excludes(answers);
    answers->excludes(csv)->excludes(summary)->excludes(watch);
    csv->excludes(summary)->excludes(html)->excludes(watch);
    watch->excludes(summary)->excludes(html);
    cmd->callback([w] { Run(*w); });
}

}  // namespace mtw::tool
