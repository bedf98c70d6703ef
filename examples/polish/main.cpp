// The Polish side of both programs to try out: the question edit dialog, the
// password dialog, every kind of message box, the three option dialogs, the
// information bar and the screen saver, on the default program options
// (Mazovia letters, the screen glyphs, Alt + letter on both Alt keys).
// F10 opens the menu; F4 ends. When the current directory holds
// POLISHDEMO.OPC, the options come from it, and they are saved there at the
// end when "Opcje przy wychodzeniu" is ticked: so another letter standard, or
// the glyphs switched off, can be tried from the start.

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "views/tvpass.h"
#include "options/okno_opcji.h"
#include "options/opcjeprg.h"
#include "options/plapplication.h"
#include "options/plik_opcji.h"
#include "options/saver_state.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/menubar.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window.h"
#include "polish/msgpl.h"
#include "polish/plstatusline.h"
#include "polish/plstd.h"
#include "views/info.h"
#include "model/tstwyb.h"
#include "views/wykonaj.h"

namespace polishdemo {

using namespace mtw;

// The values run on from 1000 to 1012, so an entry put in the middle shifts those after it.
enum : uint16_t {
    cmDodajPytanie = 1000,
    cmPoprawPytanie,
    cmHaslo,
    cmBlad,
    cmInformacja,
    cmPotwierdzenie,
    cmOstrzezenie,
    cmBezPrzyciskow,
    cmPasek,
    cmWygaszacz,
    cmEkran,
    cmKlawiatura,
    cmZapis,
};

// Tells PS that its input is Mazovia, so a literal must go through MZ first. The demo uses it for
// the texts of its own menus, status line and window; texts for MessageBox are passed on in plain
// Mazovia.
static std::string Ps(const std::string& mazovia) {
    return PS(plMazovia, mazovia);
}

// Holds one question and a count. Commands from the menus and the status line reach HandleEvent,
// which runs the matching dialog or message and then redraws the window's text from the current
// state.
class Demo : public plvision::TApplication {
  public:
    // Keeps a reference, so the options object must outlive the program object.
    explicit Demo(TOpcjePrg& opcje) : opcje_(opcje) {}

    // The texts pass through Ps once, when the menu is built, unlike those of Opis, which are
    // converted anew at each call.
    std::unique_ptr<TView> InitMenuBar(TRect r) override {
        r.b.y = r.a.y + 1;
        auto menu = std::make_unique<TMenu>(
            TSubMenu(Ps(MZ("~P~ytanie")))
                .Item(Ps(MZ("~D~ołącz...")), cmDodajPytanie, kbF2, 0, "F2")
                .Item(Ps(MZ("~P~opraw...")), cmPoprawPytanie)
                .Line()
                .Item(Ps(MZ("~H~asło...")), cmHaslo, kbF3, 0, "F3")
                .Line()
                .Item(Ps(MZ("~K~oniec")), cmQuit, kbF4, 0, "F4") +
            TSubMenu(Ps(MZ("~K~omunikaty")))
                .Item(Ps(MZ("~B~łąd")), cmBlad)
                .Item(Ps(MZ("~I~nformacja")), cmInformacja)
                .Item(Ps(MZ("~P~otwierdzenie")), cmPotwierdzenie)
                .Item(Ps(MZ("~O~strzeżenie")), cmOstrzezenie)
                .Item(Ps(MZ("Bez ~p~rzycisków")), cmBezPrzyciskow)
                .Line()
                .Item(Ps(MZ("Pasek ~i~nformacji")), cmPasek, kbF5, 0, "F5") +
            TSubMenu(Ps(MZ("~O~pcje")))
                .Item(Ps(MZ("~E~kran...")), cmEkran)
                .Item(Ps(MZ("~K~lawiatura...")), cmKlawiatura)
                .Item(Ps(MZ("~Z~apisywanie...")), cmZapis)
                .Line()
                .Item(Ps(MZ("~W~ygaszacz za 5 sekund")), cmWygaszacz));
        return std::make_unique<TMenuBar>(r, std::move(menu));
    }

    // One definition covers every help context. F5 is not among its keys; the menu item binds that
    // one.
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        r.a.y = r.b.y - 1;
        return std::make_unique<plvision::TStatusLine>(
            r, std::vector<TStatusDef>{TStatusDef(0, 0xFFFF)
                                           .Item("~F10~ Menu", kbF10, cmMenu)
                                           .Item(Ps(MZ("~F2~ Pytanie")), kbF2, cmDodajPytanie)
                                           .Item(Ps(MZ("~F3~ Hasło")), kbF3, cmHaslo)
                                           .Item("~F4~ Koniec", kbF4, cmQuit)});
    }

    // The base class goes first because it creates the desktop that the window is inserted into.
    void Init() override {
        plvision::TApplication::Init();
        auto w = std::make_unique<TWindow>(TRect(2, 1, 60, 12), Ps(MZ("Polskie litery")), 1);
        TRect inside = w->GetExtent();
        // The window is 58 by 11, so its extent (0, 0, 58, 11) shrinks to (2, 1, 56, 10), which
        // keeps the text off the frame.
        inside.Grow(-2, -1);
        // Insert gives the window ownership of the text view and returns a plain pointer, kept so
        // that HandleEvent can change the text later.
        text_ = w->Insert(std::make_unique<TStaticText>(inside, Opis()));
        deskTop->Insert(std::move(w));
    }

    void HandleEvent(TEvent& event) override {
        plvision::TApplication::HandleEvent(event);
        // The base class has had its turn by now; an event it has cleared is no longer evCommand
        // and stops here.
        if (event.what != evCommand) return;
        switch (event.message.command) {
            case cmDodajPytanie:
                // A number one above the count marks a new question, which EdytujPytanie
                // recognises when it decides whether to count it.
                EdytujPytanie(static_cast<int32_t>(pytania_) + 1, MZ("Dołączanie pytania"));
                break;
            case cmPoprawPytanie:
                EdytujPytanie(1, MZ("Poprawianie pytania wyboru numer 1"));
                break;
            case cmHaslo:
                Haslo();
                break;
            case cmBlad:
                MessageBox(MZ("Błąd odczytu pliku z opcjami [TEST.OPC]! "), mfError | mfOKButton);
                break;
            case cmInformacja:
                MessageBox(MZ("Podałeś błędne hasło!"), mfInformation | mfOKButton);
                break;
            case cmPotwierdzenie:
                Odpowiedz(
                    MessageBox(MZ("Zapisać zmiany w teście?"), mfConfirmation | mfYesNoCancel));
                break;
            case cmOstrzezenie:
                MessageBox(MZ("Źle ustawiona drukarka.\rSprawdź połączenie."),
                           mfWarning | mfOKButton | mfCancelButton);
                break;
            case cmBezPrzyciskow:
                // No button flags are given, so the box has nothing to press.
                MessageBox(MZ("To okno zamyka tylko Esc."), mfInformation);
                break;
            case cmPasek:
                // Flipped first, then acted on: the first F5 turns false into true and shows the
                // bar, the next one hides it.
                pasek_ = !pasek_;
                if (pasek_) {
                    ShowInfo(MZ("Zapisuję test... (F5 chowa pasek)"));
                } else {
                    HideInfo();
                }
                break;
            case cmWygaszacz:
                // Sets the screen saver's shared state directly and not through opcje_.
                ScreenSaver = true;
                SkyOnTime = 5;
                break;
            case cmEkran:
                OpcjeEkranu(opcje_);
                break;
            case cmKlawiatura:
                OpcjeKlawiatury(opcje_);
                break;
            case cmZapis:
                OpcjeZapisu(opcje_);
                break;
            default:
                // Returns past the ClearEvent below, so a command unknown here stays available to
                // others.
                return;
        }
        ClearEvent(event);
        // Rebuilt after each handled command, since a dialog may have changed the question or the
        // count, and Opis runs its text through Ps again.
        if (text_) text_->SetText(Opis());
    }

  private:
    // Edits the stored question through a record. With a count of 0, adding passes numer 1, and
    // accepting makes the count 1; correcting number 1 after that leaves it at 1, as 1 is not
    // greater than 1. A second added question starts from the contents of the last one and
    // replaces it, because only one is kept.
    void EdytujPytanie(int32_t numer, const std::string& tytul) {
        TTstWybRekord rec = DoRekordu(pytanie_);
        const uint16_t r = WykonajOknoDialogowe(
            std::make_unique<TTstWyb>(numer, static_cast<int32_t>(pytania_), tytul, 2), rec);
        // Leaves before the record is copied back, so cancelling changes neither the question nor
        // the count.
        if (r == cmCancel) return;
        ZRekorduTstWyb(rec);
        if (numer > static_cast<int32_t>(pytania_)) ++pytania_;
    }
    void ZRekorduTstWyb(const TTstWybRekord& rec) { ZRekordu(rec, pytanie_); }

    void Haslo() {
        std::string haslo;
        // A false result means the dialog was cancelled, which keeps that case apart from an empty
        // password.
        if (!GetPass(MZ("Podaj hasło:"), haslo, 74, 77)) {
            MessageBox(MZ("Anulowano."), mfInformation | mfOKButton);
            return;
        }
        // Only the length is shown, never the password itself. The size is cast to int to match
        // %d.
        MessageBox(MZ("Hasło ma %d znaków."), {static_cast<int>(haslo.size())},
                   mfInformation | mfOKButton);
    }

    void Odpowiedz(uint16_t r) {
        // Whatever is neither cmYes nor cmNo is reported as "Anuluj".
        const char* s = r == cmYes ? "Tak" : r == cmNo ? "Nie" : "Anuluj";
        MessageBox(MZ("Odpowiedź: %s"), {s}, mfInformation | mfOKButton);
    }

    // Puts the text together in Mazovia and converts it once at the end, so that the question's
    // own letters are converted along with the rest.
    std::string Opis() const {
        std::string s = MZ("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ.\r\r");
        s += MZ("Alt+litera pisze ą ć ę ł ń ó ś ż ź (x daje ź).\rF10 menu, F4 koniec.\r\r");
        s += MZ("Pytań: ") + std::to_string(pytania_);
        // Left out until a question with some text has been accepted.
        if (!pytanie_.Pytanie.empty()) s += MZ(", ostatnie: ") + pytanie_.Pytanie;
        return Ps(s);
    }

    TOpcjePrg& opcje_;
    Pytanie pytanie_;
    // Counts accepted additions; pytanie_ holds the contents of the latest one only.
    std::size_t pytania_ = 0;
    bool pasek_ = false;
    TStaticText* text_ = nullptr;
};

}  // namespace polishdemo

int main() {
    std::setlocale(LC_ALL, "");
    try {
        // Comes before the options file is read or written, as both need the registration.
        mtw::RegisterOpcje();
        mtw::PlikOpcji = "POLISHDEMO.OPC";
        if (mtw::FileExists(mtw::PlikOpcji)) {
            if (const mtw::Result<void> r = mtw::OdczytajOpcje(mtw::PlikOpcji); !r)
                mtw::ShowBlad(r.error().detail);
        } else {
            // With no options file, the standard options are filled in, wrapped in the shared
            // object and put into effect by UwzglednijOpcje.
            mtw::FOpcje f;
            mtw::StdOpcje(f);
            mtw::OpcjePr = std::make_unique<mtw::TOpcjePrg>(f);
            mtw::OpcjePr->UwzglednijOpcje();
        }
        mtw::PLMsg(true);
        {
            // The options must be set up by now, since Demo takes a reference to them and its
            // menus are built from texts that go through Ps. The inner block destroys app before
            // the options are saved.
            polishdemo::Demo app(*mtw::OpcjePr);
            app.Run();
        }
        // Saved without a word, as the programs do: a failed save leaves the
        // old file whole.
        if (mtw::OpcjePr->IsSaveOpc()) (void)mtw::ZapiszOpcje(mtw::PlikOpcji);
    } catch (const std::exception& e) {
        // The inner block has been unwound by now, so app no longer exists when the message is
        // printed. The options are not saved on this path.
        std::fprintf(stderr, "polishdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
