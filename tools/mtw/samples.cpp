// mtw samples: writes the sample tests with the system's own writer. The
// clock is fixed while they are made, so the same program always writes the
// same bytes.

#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"

namespace mtw::tool {
namespace {

// Decides in Zrob which question class is built: TPyt_wyb for kWyboru, TPyt_Wpis for kWpis.
enum class Rodzaj { kWyboru, kWpis };

// One question as written in the source. Each answer is a UTF-8 text with its points, so a kWpis
// question can give 2 for "Rysy" and 1 for "rysy".
struct Przyklad {
    Rodzaj rodzaj;
    const char* pytanie;  // UTF-8
    std::vector<std::pair<const char*, int>> odpowiedzi;
};

// Everything that sets one sample file apart. The texts are UTF-8 here and become Mazovia only in
// Zrob and Zapisz.
struct Probka {
    const char* plik;
    bool losowo;
    bool litery, wielkie;
    TOceny oceny;
    const char* haslo_ucznia;  // "" for none
    const char* haslo_nauczyciela;
    std::vector<Przyklad> pytania;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Changing an entry changes the bytes of the written file.
const std::vector<Probka>& Probki() {
    static const std::vector<Probka> p = {
        {"GEOGRAF.MTW",
         true,
         true,
         false,
         {95, 90, 75, 60, 50},
         "",
         "",
         {
             {Rodzaj::kWyboru,
              "Stolicą Polski jest",
              {{"Kraków", 0}, {"Warszawa", 2}, {"Gdańsk", 0}, {"Poznań", 0}}},
             {Rodzaj::kWyboru,
              "Najdłuższą rzeką Polski jest",
              {{"Odra", 0}, {"Wisła", 2}, {"Warta", 0}}},
             {Rodzaj::kWpis,
              "Najwyższy szczyt Tatr po polskiej stronie to",
              {{"Rysy", 2}, {"rysy", 1}}},
             {Rodzaj::kWyboru,
              "Polska leży nad Morzem",
              {{"Bałtyckim", 2}, {"Północnym", 0}, {"Czarnym", 0}, {"Śródziemnym", 0}}},
             {Rodzaj::kWpis, "Miasto nad Motławą to", {{"Gdańsk", 2}, {"Gdansk", 1}}},
             {Rodzaj::kWyboru,
              "Katowice są stolicą województwa",
              {{"śląskiego", 2}, {"małopolskiego", 0}, {"opolskiego", 0}}},
         }},
        {"MATEMAT.MTW",
         false,
         false,
         false,
         {90, 80, 65, 50, 35},
         "",
         "nauczyciel",
         {
             {Rodzaj::kWyboru, "2 + 2 · 2 =", {{"8", 0}, {"6", 2}, {"4", 0}}},
             {Rodzaj::kWpis, "Ile to jest 7 · 8?", {{"56", 2}}},
             {Rodzaj::kWyboru, "Liczbą pierwszą jest", {{"9", 0}, {"15", 0}, {"17", 2}, {"21", 0}}},
             {Rodzaj::kWpis, "Pierwiastek kwadratowy z 144 to", {{"12", 2}}},
             {Rodzaj::kWyboru,
              "Suma kątów wewnętrznych trójkąta to",
              {{"90°", 0}, {"180°", 2}, {"360°", 0}}},
         }},
        {"HISTORIA.MTW",
         true,
         true,
         true,
         {95, 85, 70, 55, 40},
         "uczen1",
         "nauczyciel",
         {
             {Rodzaj::kWyboru,
              "Chrzest Polski odbył się w roku",
              {{"966", 2}, {"1025", 0}, {"1410", 0}, {"1569", 0}}},
             {Rodzaj::kWpis,
              "Pierwszy król Polski to Bolesław ...",
              {{"Chrobry", 2}, {"chrobry", 1}}},
             {Rodzaj::kWyboru,
              "Bitwa pod Grunwaldem odbyła się w roku",
              {{"1410", 2}, {"1466", 0}, {"1683", 0}}},
             {Rodzaj::kWpis, "Konstytucję 3 maja uchwalono w roku", {{"1791", 2}}},
         }},
    };
    return p;
}

std::unique_ptr<TPyt_Dane> Zrob(const Przyklad& p) {
    Pytanie rec;
    rec.Pytanie = Utf8ToMazovia(p.pytanie);
    // Answers keep their order from the table. The list must not be longer than rec.Odpowiedzi has
    // places, as the index comes straight from it.
    for (std::size_t i = 0; i < p.odpowiedzi.size(); ++i) {
        rec.Odpowiedzi[i].Odpowiedz = Utf8ToMazovia(p.odpowiedzi[i].first);
        // Points are stored in one byte, so they must lie between 0 and 255.
        rec.Odpowiedzi[i].Pkt = static_cast<uint8_t>(p.odpowiedzi[i].second);
    }
    std::unique_ptr<TPyt_Dane> q;
    if (p.rodzaj == Rodzaj::kWyboru) {
        q = std::make_unique<TPyt_wyb>();
    } else {
        q = std::make_unique<TPyt_Wpis>();
    }
    // The record is stored in the question first, so that Skalkuluj runs on a question that
    // already has its text and answers.
    q->Zapisz(rec);
    q->Skalkuluj();
    return q;
}

// Builds one test in memory and writes it into `dir` under the sample's own name; a failed write
// ends in a Refusal that names the path.
void Zapisz(const Probka& p, const std::string& dir) {
    // Made on the first school day of 2024 at eight, saved 25 minutes later.
    WallTime made{2024, 9, 2, 1, 8, 0, 0, 0};
    // The lambda holds `made` by reference, so the later change of the minute moves the clock: the
    // test is created at 8:00 and saved at 8:25.
    SetWallClock([&made] { return made; });
    TTest t = NowyTest();
    t.PytNag->SetLos(p.losowo);
    t.PytNag->SetLit(p.litery);
    t.PytNag->SetDLit(p.wielkie);
    t.PytNag->SetOceny(p.oceny);
    // Slot 1 takes the pupil's password and slot 2 the teacher's; both are set even when the text
    // is empty.
    t.TstNag->UstawHaslo(1, Utf8ToMazovia(p.haslo_ucznia));
    t.TstNag->UstawHaslo(2, Utf8ToMazovia(p.haslo_nauczyciela));
    // Questions go in one by one in table order, each handed over as a unique_ptr.
    for (const Przyklad& q : p.pytania) t.TestKol->Insert(Zrob(q));
    made.minute = 25;
    const Result<void> r = ZapiszTestDoPliku(JoinPath(dir, p.plik), t);
    // Has to come before the throw and the end of the function, because the installed lambda
    // refers to the local `made`.
    SetWallClock({});
    if (!r)
        throw Refusal{1,
                      JoinPath(dir, p.plik) + ": " +
                          MazoviaToUtf8(OpisBledu(BladTestu::kZapis) + ": " + r.error().Cause())};
}

}  // namespace

void AddSamplesCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("samples", "Zapisuje przykładowe testy do katalogu");
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "katalog docelowy")->required();
    cmd->callback([dir] {
        if (!IsDirectory(*dir)) throw Refusal{1, *dir + ": to nie jest katalog"};
        // A Refusal from one sample stops the loop, and the samples written before it stay in the
        // directory.
        for (const Probka& p : Probki()) Zapisz(p, *dir);
    });
}

}  // namespace mtw::tool
