#pragma once
// A test run on a headless terminal with the programs' application base: a
// collection of the tests' own questions, the results file in the test's own
// directory, the student's data typed into the data dialog, and helpers to
// read the record back.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/tnag.h"
#include "platform/base/settings.h"
#include "platform/stream/collection.h"
#include "platform/term/code_page.h"
#include "platform/ui/desktop.h"
#include "polish/msgpl.h"
#include "polish/plglyphs.h"
#include "records/plik_wynikow.h"
#include "support/pl_fixture.h"
#include "testrun/losuj.h"
#include "testrun/pktdial.h"
#include "testrun/tstwybt.h"
#include "views/wykonaj.h"
#include "pyt_test.h"

namespace mtw::testing {

class RunTest : public PlUiTest {
  protected:
    // Run() gives this when the data dialog was cancelled: no window.
    static constexpr uint16_t kBrakOkna = 0xFFFF;

    void SetUp() override {
        PlUiTest::SetUp();
        PLMsg(true);
        LoadPlGlyphs();  // so that the screen reads back as Polish letters
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::filesystem::current_path().c_str());
        Bl = false;
        Pos = 0;
        Ucz = RUczen{};
        HelpCtxDl = 0;
        SetRandomSeedForTest(12345);
    }
    void TearDown() override {
        ClearVideoGlyphs();
        PlUiTest::TearDown();
        SetRandomSeedForTest(std::nullopt);
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        Bl = false;
        HelpCtxDl = 0;
        Zase = nullptr;
    }

    // Questions 1..n, question k worth maxes[k - 1].
    void Pytania(const std::vector<uint8_t>& maxes) {
        kol.FreeAll();
        for (std::size_t i = 0; i < maxes.size(); ++i)
            kol.Insert(std::make_unique<TPytTest>(static_cast<int>(i) + 1, maxes[i], &log));
    }

    // Runs the window as the programs do; kBrakOkna when none was built.
    uint16_t Run(bool nauka, const std::string& nazwa = "HISTORIA.MTW",
                 TCollection* pytania = nullptr, TNag* naglowek = nullptr) {
        HelpCtxDl = 7;
        auto okno = TTstWybT::Init(pytania ? pytania : &kol, naglowek ? naglowek : &nag, nauka,
                                   nauka ? "" : nazwa);
        if (!okno) return kBrakOkna;
        EXPECT_EQ(Zase, okno.get());
        if (!nauka) okno->helpCtx = 6;
        return WykonajOknoDialogowe(std::move(okno));
    }

    // Scripts the student's data and the Yes of the confirmation: Enter
    // from field to field, from the last one to the OK button, Space on it.
    void Uczen(const std::string& imie = "Ala", const std::string& nazwisko = "Kot",
               const std::string& klasa = "2a", const std::string& nr = "7") {
        term->Type(imie).Key(kbEnter).Type(nazwisko).Key(kbEnter).Type(klasa).Key(kbEnter);
        term->Type(nr).Key(kbEnter).Type(" ").Key(kbEnter);
    }

    // The points window while one is up, else nullptr.
    static TPktDial* Punkty() { return dynamic_cast<TPktDial*>(TProgram::deskTop->current); }

    // Answers the questions with `keys`, one each. After each answer but the
    // last it notes whether a points window is up and lets it go; before the
    // last it notes the time, for a look at what followed it.
    void Odpowiedzi(const std::string& keys) {
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            term->Type(keys.substr(i, 1)).Then([this] { punkty.push_back(Punkty() != nullptr); });
            term->Pause(1100);
        }
        if (keys.empty()) return;
        term->Then([this] { przed_ostatnia = term->NowMs(); }).Type(keys.substr(keys.size() - 1));
    }
    // Headless time from the last answer to now.
    uint64_t PoOstatniej() const { return term->NowMs() - przed_ostatnia; }

    std::string Wyniki() const {
        std::ifstream f(kNazwaWynikow, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    bool SaWyniki() const { return std::filesystem::exists(kNazwaWynikow); }
    RUczen Rekord(std::size_t i = 0) const {
        return OdszyfrujRekord(Wyniki().substr(i * kRUczenSize, kRUczenSize),
                               CurrentSettings().results_key);
    }
    // The texts of the messages shown so far, as UTF-8.
    std::vector<std::string> Komunikaty() const {
        std::vector<std::string> out;
        for (const ShownMessage& m : messages) out.push_back(MazoviaToUtf8(m.text));
        return out;
    }

    TCollection kol;
    TNag nag;
    std::vector<Ekran> log;
    std::vector<bool> punkty;  // whether a points window was up after each answer but the last
    uint64_t przed_ostatnia = 0;
};

}  // namespace mtw::testing
