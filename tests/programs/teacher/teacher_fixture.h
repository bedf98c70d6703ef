#pragma once
// The teacher program's application on a headless terminal, made fresh for
// each test in a temporary directory of its own. Message boxes are recorded
// (and answered from a queue), passwords are typed from a queue, and the
// program-wide switches are put back afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/haslo.h"
#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "options/saver_state.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"
#include "platform/ui/clockview.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/heapview.h"
#include "platform/ui/msghook.h"
#include "platform/ui/statusline.h"
#include "polish/keyboard_state.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "support/file_test.h"
#include "support/saved_switches.h"
#include "teacher/komendy.h"
#include "teacher/myapp.h"
#include "teacher/zapis_testu.h"

namespace mtw::testing {

struct Komunikat {
    std::string tekst;  // UTF-8
    uint16_t flagi;
};

class TeacherTest : public FileTest {
  protected:
    void SetUp() override {
        saved_.Take();
        plStandard = plMazovia;
        Keyboard = false;
        ScreenSaver = false;
        RegisterTestTypes();
        RegisterOpcje();
        FOpcje f;
        StdOpcje(f);
        OpcjePr = std::make_unique<TOpcjePrg>(f);
        PlikOpcji = "TEST.OPC";
        Uruchom(25);
    }
    void TearDown() override {
        Zatrzymaj();
        OpcjePr.reset();
        saved_.PutBack();
    }

    // A fresh program on a terminal of 80 x `wiersze` (the fixture starts
    // one of 25 rows), after the one there is.
    void Uruchom(int wiersze) {
        Zatrzymaj();
        komunikaty.clear();
        auto t = std::make_unique<HeadlessTerminal>(80, wiersze);
        term = t.get();
        app = std::make_unique<nauczyciel::MyApp>(std::move(t));
        app->Init();
        // The about box's command waits first in the queue; the tests take
        // it, so that commands run on a quiet program.
        app->GetEvent(pierwsze);
        old_handler_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            komunikaty.push_back({MazoviaToUtf8(text), options});
            if (odpowiedzi.empty()) return static_cast<uint16_t>(cmOK);
            const uint16_t r = odpowiedzi.front();
            odpowiedzi.pop_front();
            return r;
        });
        old_pass_ =
            SetGetPassHandler([this](const std::string&, std::string& text, uint16_t, uint16_t) {
                if (hasla.empty()) return false;
                text = Utf8ToMazovia(hasla.front());
                hasla.pop_front();
                return true;
            });
    }
    // From here on the program shows its message boxes and asks for
    // passwords in its own dialogs, as it does for the user (until it ends).
    void PrawdziweOkna() {
        SetMessageHandler(old_handler_);
        SetGetPassHandler(old_pass_);
    }
    // Ends the program there is (nothing when there is none).
    void Zatrzymaj() {
        if (!app) return;
        if (term) {
            EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
        }
        SetMessageHandler(std::move(old_handler_));
        SetGetPassHandler(std::move(old_pass_));
        app.reset();
        term = nullptr;
    }

    // A new test: the options dialog and the browser it opens are left
    // with Esc.
    void Nowy() {
        term->Key(kbEsc).Key(kbEsc);
        app->NowyTest();
        komunikaty.clear();
    }
    // At the program's next wait the program is told to end.
    void PotemKoniec() {
        term->Then([this] { app->PutEvent(TEvent::Command(cmQuit)); }).Pause(1);
    }

    // Types `name` into the file dialog that the next command opens.
    void WpiszNazwe(const std::string& name) {
        term->Key(kbHome).Key(kbEnd, kbShift).Type(name).Key(kbEnter);
    }
    // Cancels the file dialog that the next command opens.
    void AnulujDialog() { term->Key(kbEsc); }

    // A test file at `path` with `n` written-answer questions (Polish texts)
    // and the passwords given ("" for none).
    static TTest ZrobTest(int n, const std::string& haslo_uzytkownika = "",
                          const std::string& haslo_administratora = "") {
        TTest t = NowyTest();
        for (int i = 0; i < n; ++i) {
            Pytanie p;
            p.Pytanie = MZ("Stolica Polski ") + std::to_string(i + 1) + "?";
            p.Odpowiedzi[0] = {MZ("Warszawa"), 2};
            p.Odpowiedzi[1] = {MZ("Kraków"), 1};
            t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
        }
        if (!haslo_uzytkownika.empty()) t.TstNag->UstawHaslo(1, Utf8ToMazovia(haslo_uzytkownika));
        if (!haslo_administratora.empty())
            t.TstNag->UstawHaslo(2, Utf8ToMazovia(haslo_administratora));
        return t;
    }
    static void ZapiszPlik(const std::string& path, TTest& t) {
        ASSERT_EQ(::mtw::ZapiszTest(path, t), BladTestu::kBrak);
    }
    // The test of the file, read without asking for its password.
    static Result<TTest> Czytaj(const std::string& path) {
        return ::mtw::OdczytajTest(path, SprawdzanieHasla::kPomin);
    }

    static std::string ToUpperAscii(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    }

    // The names in the test's directory beside the given ones (what a save
    // left behind).
    std::vector<std::string> Pozostale(std::initializer_list<std::string> znane) const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(Dir())) {
            const std::string n = e.path().filename().string();
            if (std::find(znane.begin(), znane.end(), n) == znane.end()) r.push_back(n);
        }
        return r;
    }
    // A fault on the temporaries a save writes beside `name` (their names
    // begin with a dot and the name): writes fail with `err` once `capacity`
    // bytes are in, or, with `open`, the temporary cannot be made at all.
    static FileFaultHook NaTymczasowym(std::string name, int err, uint64_t capacity,
                                       bool open = false) {
        const std::string prefix = "." + name + ".";
        return [=](FileOp op, const std::string& path, uint64_t offset, std::size_t* size) -> int {
            if (BaseName(path).rfind(prefix, 0) != 0) return 0;
            if (open) return op == FileOp::kOpen ? err : 0;
            if (op != FileOp::kWrite || !size) return 0;
            if (offset + *size <= capacity) return 0;
            *size = offset >= capacity ? 0 : static_cast<std::size_t>(capacity - offset);
            return err;
        };
    }

    std::vector<std::string> Teksty() const {
        std::vector<std::string> r;
        for (const Komunikat& k : komunikaty) r.push_back(k.tekst);
        return r;
    }

    HeadlessTerminal* term = nullptr;
    std::unique_ptr<nauczyciel::MyApp> app;
    TEvent pierwsze;
    std::vector<Komunikat> komunikaty;
    std::deque<uint16_t> odpowiedzi;
    std::deque<std::string> hasla;

  private:
    SavedSwitches saved_;
    MessageHandler old_handler_;
    GetPassHandler old_pass_;
};

}  // namespace mtw::testing
