// mtw results [--csv [--raw] | --summary [--ascii] | --html OUT | --items |
// --trend | --answers RUN|NAME | --student NAME | --watch] [--tests DIR]
// [FILE...]: the results files deciphered, as a table, as CSV for
// spreadsheets, as a summary per test and class, as one HTML page, as the
// figures of the questions, a year day by day or one student's year, or live
// while a lab runs. Several files (the lessons and archives of a year) are
// read as one. Every form reads the files in blocks, so that a school year
// needs no more memory than a small file.

#include <algorithm>
#include <iostream>

#include "commands.h"
#include "odpowiedzi.h"
#include "platform/base/console.h"
#include "platform/base/file.h"
#include "platform/base/install_places.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/podsumowanie.h"
#include "results/slady.h"
#include "results/wyniki.h"
#include "results/wyniki_eksport.h"
#include "tool_commands.h"
#include "watch.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

struct Wybor {
    std::vector<std::string> files;
    std::string student;
    bool trend = false;
    bool csv = false, raw = false, summary = false, ascii = false, watch = false;
    std::string html;
    bool items = false;
    std::string tests, answers;
    bool check = false;
};

// Output is handed to the stream in pieces of about this size.
constexpr std::size_t kPorcja = 64 * 1024;

// Where the programs write the results: MTW_RESULTS_DIR, else here; for an
// installed mtw with no setting, here when the file is here (an archive's
// folder), else the installation's results folder, where the installed
// student program writes. The file need not exist yet (the live view waits
// for it).
std::string PlikWynikow(const std::string& file, bool musi_byc) {
    if (!file.empty()) return file;
    std::string dir = CurrentSettings().results_dir;
    std::optional<std::string> found = ZnajdzPlikWynikow(dir);
    std::string gdzie = dir.empty() ? std::string(" w bieżącym katalogu") : " w katalogu " + dir;
    if (!found && dir.empty() && InstallPrefix()) {
        dir = DefaultResultsDir();
        found = ZnajdzPlikWynikow(dir);
        gdzie += " ani w katalogu " + dir;
    }
    if (!found && musi_byc) Fail(std::string("brak pliku ") + kNazwaWynikow + gdzie);
    const std::string path = found         ? *found
                             : dir.empty() ? kNazwaWynikow
                                           : JoinPath(dir, kNazwaWynikow);
    // A teacher who did not name the file is told which one this is.
    if (!dir.empty()) std::cerr << "mtw results: plik wyników " << path << "\n";
    return path;
}

// The page goes to the file in pieces as it is made: the summary, the
// sections of the journal, the end. A refusal on the way leaves the old
// file as it was.
void ZapiszHtml(const std::string& path, const std::string& poczatek,
                const std::function<void(const Pisz&)>& sekcje) {
    const Result<void> r = ZapiszPlikKawalkami(path, [&](const PiszPlik& pisz) {
        pisz(poczatek);
        sekcje(pisz);
        pisz(KoniecStronyHtml());
    });
    if (!r) Fail(path + ": " + MazoviaToUtf8(r.error().Cause()));
}

// One pass over the file: `dobry` for every sound record, `zly` with the
// number (from 1) of every damaged one.
struct Przebieg {
    std::size_t dobre = 0, uszkodzone = 0, reszta = 0;
};

template <typename Dobry, typename Zly>
Przebieg Przejdz(const std::string& path, uint32_t key, Dobry dobry, Zly zly) {
    CzytnikWynikow czytnik;
    if (const Result<void> o = czytnik.Otworz(path); !o) Fail(BladPlikuWynikow(o.error()));
    Przebieg p;
    p.reszta = czytnik.Reszta();
    RUczen r;
    std::size_t nr = 0;
    for (Wpis w; (w = czytnik.Nastepny(&r, key)) != Wpis::kKoniec;) {
        ++nr;
        if (w == Wpis::kDobry) {
            ++p.dobre;
            dobry(r);
        } else {
            ++p.uszkodzone;
            zly(nr);
        }
    }
    if (!czytnik.Stan()) Fail(BladPlikuWynikow(czytnik.Stan().error()));
    return p;
}

// Says on standard error what was left out; refuses a file in which
// nothing is a record (another file given by mistake).
void Zglos(const std::string& path, const Przebieg& p) {
    if (p.reszta != 0)
        std::cerr << "mtw results: " << path << ": " << p.reszta
                  << " bajtów na końcu nie tworzy pełnego wpisu; pominięte\n";
    if (p.uszkodzone != 0)
        std::cerr << "mtw results: " << path << ": uszkodzonych wpisów: " << p.uszkodzone
                  << "; pominięte\n";
}

bool NicPoprawnego(const Przebieg& p);
[[noreturn]] void NieWyniki(const std::string& path, const Przebieg& p);

// Przejdz over every file in turn, as one; a file in which nothing is a
// record refuses the whole command.
// What was left out is told unless `cicho` (a first of two passes).
template <typename Dobry, typename Zly>
void PrzejdzWszystkie(const std::vector<std::string>& paths, uint32_t key, Dobry dobry, Zly zly,
                      bool cicho = false) {
    for (const std::string& path : paths) {
        const Przebieg p = Przejdz(path, key, dobry, zly);
        if (NicPoprawnego(p)) NieWyniki(path, p);
        if (!cicho) Zglos(path, p);
    }
}

bool NicPoprawnego(const Przebieg& p) {
    return p.dobre == 0 && (p.uszkodzone != 0 || p.reszta != 0);
}

[[noreturn]] void NieWyniki(const std::string& path, const Przebieg& p) {
    Fail(path + ": to nie jest plik wyników (żaden z " +
         std::to_string(p.uszkodzone + (p.reszta != 0)) + " wpisów nie jest poprawny)");
}

void Wypisz(std::string& out, bool wszystko = false) {
    if (out.size() >= kPorcja || wszystko) {
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
        out.clear();
    }
}

void Csv(const std::vector<std::string>& paths, uint32_t key, const std::string& tests,
         CsvForma forma) {
    // Rows are written straight into one buffer that always has room for
    // the longest row, and handed on when it is nearly full.
    std::string out(kPorcja + WierszeCsv::kNajdluzszy, '\0');
    char* p = out.data();
    auto oddaj = [&] {
        std::cout.write(out.data(), p - out.data());
        p = out.data();
    };
    const WierszeCsv wiersze(forma);
    bool naglowek = false;
    for (const std::string& path : paths) {
        // Each file's runs are judged with its own journal.
        const Sedzia sedzia = Sedzia::DlaPliku(path, tests);
        std::size_t nr = 0;  // the record's place in the file
        const Przebieg przebieg = Przejdz(
            path, key,
            [&](const RUczen& r) {
                // The header waits for the first record: a file that holds
                // none is refused with nothing written.
                if (!naglowek) std::cout << NaglowekCsv();
                naglowek = true;
                p = wiersze.Dopisz(p, r, sedzia(r, nr++).stan);
                if (static_cast<std::size_t>(p - out.data()) >= kPorcja) oddaj();
            },
            [&](std::size_t) { ++nr; });
        if (NicPoprawnego(przebieg)) {
            oddaj();
            NieWyniki(path, przebieg);
        }
        Zglos(path, przebieg);
    }
    if (!naglowek) std::cout << NaglowekCsv();
    oddaj();
}

void Tabela(const std::vector<std::string>& paths, uint32_t key, const std::string& tests) {
    TabelaWynikow t;
    PrzejdzWszystkie(
        paths, key, [&](const RUczen& r) { t.Zmierz(r); }, [](std::size_t) {}, true);
    std::string out;
    t.Naglowek(out);
    // The second pass takes the records counted at its own open: records a
    // lab adds in between are shown, never half.
    for (const std::string& path : paths) {
        const Sedzia sedzia = Sedzia::DlaPliku(path, tests);
        std::size_t nr = 0;  // the record's place in the file
        const Przebieg drugi = Przejdz(
            path, key,
            [&](const RUczen& r) {
                t.Wiersz(out, r, sedzia(r, nr++).stan);
                Wypisz(out);
            },
            [&](std::size_t n) {
                ++nr;
                t.Uszkodzony(out, n);
            });
        Wypisz(out, true);
        Zglos(path, drugi);
    }
}

// The files to read: those given, each once, or the results file of the
// lab. Several are named on standard error, so that every form says what
// it rests on.
std::vector<std::string> Pliki(const Wybor& w) {
    if (w.files.empty()) return {PlikWynikow("", !w.watch)};
    std::vector<std::string> out;
    for (const std::string& f : w.files) {
        const bool powtorzony = std::any_of(out.begin(), out.end(), [&](const std::string& o) {
            return o == f || SameFile(o, f);
        });
        if (powtorzony)
            std::cerr << "mtw results: " << f << " podany drugi raz; czytany raz\n";
        else
            out.push_back(f);
    }
    return out;
}

std::string Lista(const std::vector<std::string>& paths) {
    std::string s;
    for (const std::string& p : paths) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// What the journal beside each file tells of tampering with it.
void Slady(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const Result<SladyManipulacji> s = SzukajSladow(path, CurrentSettings().results_key,
                                                        CurrentSettings().answers_key);
        if (!s) Fail(MazoviaToUtf8(s.error().detail));
        if (!s->dziennik) {
            std::cout << path << ": brak dziennika odpowiedzi obok; nie ma z czym porównać\n";
            continue;
        }
        const std::vector<std::string> opis = OpisSladow(*s);
        if (opis.empty()) std::cout << path << ": zgodny z dziennikiem odpowiedzi\n";
        for (const std::string& l : opis) std::cout << path << ": " << l << "\n";
    }
}

void Run(Wybor w) {
    if (w.watch && w.files.size() > 1) Fail("--watch śledzi jeden plik wyników");
    const std::vector<std::string> paths = Pliki(w);
    const std::string& path = paths.back();
    const std::string& tests = w.tests;
    if (!w.tests.empty() && !IsDirectory(w.tests)) Fail(w.tests + ": to nie jest katalog");
    if (const std::string& d = CurrentSettings().tests_dir; w.tests.empty() && !d.empty() &&
                                                            !IsDirectory(d))
        Fail("MTW_TESTS_DIR=" + d + ": to nie jest katalog");
    // A terminal that cannot show UTF-8 gets the ASCII forms without being
    // asked; what goes to a file or a pipe stays as chosen.
    if ((w.watch || StdoutIsTerminal()) && !LocaleIsUtf8()) w.ascii = true;
    if (w.watch) {
        Obserwuj(path, tests, w.ascii);
        return;
    }
    // With several files every form says which: the forms a teacher reads
    // at their head, the table, the CSV and the page on standard error.
    const std::string lista = Lista(paths);
    const std::string czytane = paths.size() > 1 ? "Pliki wyników: " + lista + "\n\n" : "";
    const bool czytelna = w.items || w.trend || w.summary || !w.answers.empty() ||
                          (!w.student.empty() && w.html.empty());
    if (paths.size() > 1 && !czytelna)
        std::cerr << "mtw results: pliki wyników (" << paths.size() << "): " << lista << "\n";
    const uint32_t key = CurrentSettings().results_key;
    if (w.check) {
        Slady(paths);
        return;
    }
    if (w.items || w.trend) {
        std::cout << czytane << StatystykaPytanTekst(paths, tests, w.ascii, w.trend);
        return;
    }
    if (!w.student.empty() && w.html.empty()) {
        std::string out = czytane;
        WypiszUcznia(paths, tests, w.student, w.ascii, [&](std::string_view s) {
            out += s;
            Wypisz(out);
        });
        Wypisz(out, true);
        return;
    }
    if (!w.answers.empty() && w.html.empty()) {
        std::string out = czytane;
        WypiszArkusze(paths, tests, w.answers, w.ascii, [&](std::string_view s) {
            out += s;
            Wypisz(out);
        });
        Wypisz(out, true);
        return;
    }
    if (w.summary || !w.html.empty()) {
        // A slip of the arguments must not put a page over the results.
        for (const std::string& f : paths)
            if (!w.html.empty() && SameFile(w.html, f))
                Fail(w.html + ": to jest plik wyników; strona nie zostanie zapisana");
        Sumator s(Sedzia::DlaPliku(paths.front(), tests));
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (i > 0) s.NowyPlik(Sedzia::DlaPliku(paths[i], tests));
            PrzejdzWszystkie(
                std::vector<std::string>{paths[i]}, key, [&](const RUczen& r) { s.Dodaj(r); },
                [&](std::size_t) { s.Uszkodzony(); });
        }
        const Podsumowanie sum = s.Zamknij();
        if (w.summary) std::cout << czytane << PodsumowanieTekst(sum, w.ascii);
        if (!w.html.empty())
            ZapiszHtml(w.html, PoczatekStronyHtml(sum, lista), [&](const Pisz& pisz) {
                if (!w.student.empty())
                    SekcjaUczniaHtml(paths, tests, w.student, pisz);
                else
                    SekcjeOdpowiedziHtml(paths, tests, w.answers, pisz);
            });
        return;
    }
    if (w.csv) {
        Csv(paths, key, tests, w.raw ? CsvForma::kSurowa : CsvForma::kBezpieczna);
        return;
    }
    Tabela(paths, key, tests);
}

}  // namespace

void AddResultsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "results",
        "Plik wyników odszyfrowany: tabela, CSV, podsumowanie, strona HTML lub podgląd na żywo");
    auto w = std::make_shared<Wybor>();
    cmd->add_option("FILE", w->files,
                    "pliki wyników, czytane razem jak jeden (domyślnie PRS310_T.WYN w katalogu "
                    "MTW_RESULTS_DIR, a bez niego w bieżącym; zainstalowany mtw, gdy tu go nie "
                    "ma: w katalogu wyników swojej instalacji)");
    auto* csv = cmd->add_flag("--csv", w->csv, "CSV z wierszem nagłówka");
    cmd->add_flag("--raw", w->raw,
                  "w CSV teksty jak zapisane, także te, które arkusz weźmie za formułę (znaki "
                  "sterujące i tak jako ?)")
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
        "pytania testów z dziennika odpowiedzi: łatwość, moc różnicująca, wagi, wybierane "
        "odpowiedzi, a przed nimi miary całego testu (średnia, odchylenie, alfa Cronbacha...)");
    auto* trend = cmd->add_flag(
        "--trend", w->trend,
        "testy lekcja po lekcji (według dni): średnia i łatwość każdego pytania");
    auto* student = cmd->add_option("--student", w->student,
                                    "podejścia jednego ucznia przez cały rok: test po teście "
                                    "punkty, procent, ocena i karty odpowiedzi")
                        ->type_name("NAZWISKO");
    cmd->add_option("--tests", w->tests,
                    "katalog z plikami testów, które mówią, czy podejście jest ukończone, i dają "
                    "skalę ocen (domyślnie MTW_TESTS_DIR, a bez niego katalog pliku wyników, "
                    "potem bieżący)")
        ->type_name("KATALOG");
    auto* answers = cmd->add_option("--answers", w->answers,
                                    "karta odpowiedzi podejścia: jego wiersz w tabeli (1 = "
                                    "pierwszy) albo imię, nazwisko "
                                    "lub oba")
                        ->type_name("NR|NAZWISKO");
    auto* check = cmd->add_flag(
        "--check", w->check,
        "ślady manipulacji według dziennika odpowiedzi: plik krótszy, niż mówi dziennik, zapisy "
        "z innymi punktami niż odpowiedzi, zapisy bez odpowiedzi, podejścia bez zapisu");
    check->excludes(csv)->excludes(summary)->excludes(html)->excludes(watch)->excludes(items)
        ->excludes(trend)->excludes(student)->excludes(answers);
    cmd->add_flag("--ascii", w->ascii,
                  "litery bez polskich znaków (dla --summary, --watch, --items, --trend, --student i "
                  "--answers)");
    trend->excludes(csv)->excludes(summary)->excludes(html)->excludes(watch)->excludes(answers)
        ->excludes(items)->excludes(student);
    student->excludes(csv)->excludes(summary)->excludes(watch)->excludes(answers)->excludes(items);
    items->excludes(csv)->excludes(summary)->excludes(html)->excludes(watch)->excludes(answers);
    answers->excludes(csv)->excludes(summary)->excludes(watch);
    csv->excludes(summary)->excludes(html)->excludes(watch);
    watch->excludes(summary)->excludes(html);
    cmd->callback([w] { Run(*w); });
}

}  // namespace mtw::tool
