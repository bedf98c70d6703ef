// The shell of the teacher program: construction, the menu bar and status
// line, the command dispatch, F1 help, the palette and the idle work.

#include "teacher/myapp.h"

#include "model/pytania.h"
#include "options/okno_opcji.h"
#include "options/plik_opcji.h"
#include "platform/base/mazovia.h"
#include "platform/term/keys.h"
#include "platform/ui/clockview.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/heapview.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/menu.h"
#include "platform/ui/menubar.h"
#include "platform/ui/msghook.h"
#include "polish/plstatusline.h"
#include "polish/plstd.h"
#include "teacher/komendy.h"
#include "teacher/pomoc.h"
#include "testrun/o_programie.h"

namespace mtw::nauczyciel {

// Set by either constructor to the newest program object and reset to null by that object's
// destructor.
MyApp* NaszProgram = nullptr;

namespace {

// Menu and status texts shown in the letter standard in force when they are
// built.
std::string P(const std::string& mazovia) {
    // The letter standard is applied once, when the text is built, so a menu already made keeps
    // its letters until it is built again.
    return PS(plMazovia, mazovia);
}

}  // namespace

MyApp::MyApp() {
    NaszProgram = this;
}

MyApp::MyApp(std::unique_ptr<Terminal> terminal) : plvision::TApplication(std::move(terminal)) {
    NaszProgram = this;
}

// The test is released while NaszProgram still points here. The comparison keeps an older object
// from clearing the pointer of a newer one.
MyApp::~MyApp() {
    ZwolnijTest();
    if (NaszProgram == this) NaszProgram = nullptr;
}

void MyApp::Init() {
    // Run() calls Init() too; the program is built once.
    if (Initialized()) return;
    plvision::TApplication::Init();
    // Follows the base Init because it adds views to an application that must already be built.
    // Idle uses the two pointers afterwards.
    WstawZegarISterte(Zegar, Sterta);

    // The starting state is no open test and nothing to save; a null TestKol is also what makes
    // Drukuj return at once.
    CzyZapisano = true;
    TestKol.reset();
    PytNag.reset();
    TstNag.reset();
    NazwaPliku.reset();
    // Comes after the base Init, so the command set chosen here is the one in force when the
    // program starts.
    ZmienPrawa(TT::N);

    RegisterHelpFile();
    // The question types must be registered before a test is read, since a stream can build only
    // the types it knows.
    RegisterPyt();
    // Queued rather than called, so the about box opens through HandleEvent once events are
    // fetched, not in the middle of Init.
    PutEvent(TEvent::Command(cmO));
}

std::unique_ptr<TView> MyApp::InitMenuBar(TRect r) {
    // Keeps only the top row: an area of rows 0 to 24 shrinks to row 0.
    r.b.y = r.a.y + 1;
    // The plus sign joins top-level menus side by side, while Sub nests one inside another. The
    // help context given with an item is what GetHelpCtx can report when F1 is pressed on it, so a
    // new item needs its own or hcNoContext.
    auto menu = std::make_unique<TMenu>(
        TSubMenu(MZ("~≡~"), kbNoKey, hcSystem)
            .Item(P(MZ("~O~ programie ...   ")), cmO, kbNoKey, hcSAbout)
            .Sub(TSubMenu(P(MZ("O~p~cje")), kbNoKey, hcSOpcje)
                     .Item(P(MZ("~E~kranu ...   ")), cmOpcjePrg, kbNoKey, hcSOEkran)
                     .Item(P(MZ("~K~lawiatury ...   ")), cmOpcjePrgKl, kbNoKey, hcSOKlawiatura)
                     .Item(P(MZ("Z~a~pisu ...")), cmOpcjePrgZap, kbNoKey, hcSOZapis)
                     .Line()
                     .Item(P(MZ("~Z~apisz ...")), cmZapisOpcje, kbNoKey, hcSOSave)
                     .Item(P(MZ("~O~dczytaj ...")), cmOdczytOpcje, kbNoKey, hcSOOpen)) +
        TSubMenu(P(MZ("~T~est")), kbNoKey, hcTest)
            .Item(P(MZ("~O~dczytaj...")), cmOdczytaj, kbF3, hcTOpen, "F3")
            .Item(P(MZ("~I~mportuj")), cmImport, kbNoKey, hcNoContext)
            .Item(P(MZ("~N~owy...")), cmNowy, kbNoKey, hcTNew)
            .Item(P(MZ("~Z~apisz")), cmZapisz, kbF2, hcTSave, "F2")
            .Line()
            .Item(P(MZ("~T~estuj...")), cmTestuj, kbCtrlF9, hcTTestuj, "Ctrl-F9")
            .Item(P(MZ("N~a~ucz...")), cmUcz, kbNoKey, hcTUcz)
            .Line()
            .Item(P(MZ("O~p~cje...")), cmOpcje, kbNoKey, hcTOpcje)
            .Item(P(MZ("In~f~ormacja...")), cmInfo, kbNoKey, hcNoContext)
            .Line()
            .Item(P(MZ("~D~rukuj")), cmDrukuj, kbNoKey, hcNoContext)
            .Line()
            .Item(P(MZ("W~y~jście       ")), cmWyjscie, kbAltQ, hcTExit, "Alt-Q") +
        TSubMenu(P(MZ("~P~ytania")), kbNoKey, hcPytania)
            .Item(P(MZ("~D~opisz...")), cmDodaj, kbNoKey, hcPDopisanie)
            .Item(P(MZ("~P~rzeglądaj...")), cmPoprawiaj, kbNoKey, hcPPrzegladanie) +
        TSubMenu(P(MZ("~H~asło")), kbNoKey, hcHaslo)
            .Item(P(MZ("Zmień hasło ~u~żytkownika...")), cmHaslo1, kbNoKey, hcHZUzytkownik)
            .Item(P(MZ("Zmień hasło ~a~dministratora...")), cmHaslo2, kbNoKey, hcHZAdministrator)
            .Item(P(MZ("~P~odaj hasło administratora...")), cmHasloA, kbNoKey, hcHPodaj));
    return std::make_unique<TMenuBar>(r, std::move(menu));
}

std::unique_ptr<TView> MyApp::InitStatusLine(TRect r) {
    // Keeps only the bottom row: with r.b.y 25 the line sits on row 24.
    r.a.y = r.b.y - 1;
    // The range 0 to 0xFFFF covers every help context, so this one definition serves all dialogs.
    // The Key entries bind a key to a command without showing any text.
    return std::make_unique<plvision::TStatusLine>(
        r, std::vector<TStatusDef>{TStatusDef(0, 0xFFFF)
                                       .Item(P(MZ("~AltQ~ Wyjście")), kbAltX, cmWyjscie)
                                       .Key(kbF10, cmMenu)
                                       .Key(kbAltF3, cmClose)
                                       .Key(kbCtrlF5, cmResize)
                                       .Key(kbF6, cmNext)
                                       .Key(kbF5, cmZoom)
                                       .Item("~F1~ Pomoc", kbF1, cmHelp)});
}

// Help is caught where events are fetched, not in HandleEvent, because modal dialogs fetch theirs
// through here too; F1 therefore works inside an open dialog.
void MyApp::GetEvent(TEvent& event) {
    plvision::TApplication::GetEvent(event);
    if (event.what != evCommand || event.message.command != cmHelp || HelpInUse) return;
    // The help window fetches events through this same method, so the flag stops a second F1 from
    // opening help on top of help. When PokazPomoc returns false, the event stays and goes on to
    // the views.
    HelpInUse = true;
    if (PokazPomoc(GetHelpCtx())) ClearEvent(event);
    HelpInUse = false;
}

// The help colours are appended after the application's own. Views find colours by index, so the
// order of the two parts must not change. Any other appPalette value falls back to colour.
TPalette MyApp::GetPalette() const {
    switch (appPalette) {
        case apBlackWhite:
            return CAppBlackWhite + CHelpBlackWhite;
        case apMonochrome:
            return CAppMonochrome + CHelpMonochrome;
        default:
            return CAppColor + CHelpColor;
    }
}

void MyApp::HandleEvent(TEvent& event) {
    // The base class acts first, and a command it has cleared is no longer evCommand, so the
    // switch does not see it.
    plvision::TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmWyjscie:
            Wyjscie();
            break;
        case cmO:
            O(hcOKBtn);
            break;
        case cmOdczytaj:
            OdczytajTest();
            break;
        case cmNowy:
            NowyTest();
            break;
        case cmZapisz:
            ZapiszTest();
            break;
        case cmDodaj:
            DodajPytanie();
            break;
        case cmPoprawiaj:
            PrzegladajPytania();
            break;
        case cmTestuj:
            Testuj();
            break;
        case cmOpcje:
            Opcje();
            break;
        case cmHaslo1:
            // The number selects the password: 1 the user's, 2 the administrator's. PodajHasloA
            // checks against 2 as well.
            ZmienHaslo(1);
            break;
        case cmHaslo2:
            ZmienHaslo(2);
            break;
        case cmHasloA:
            PodajHasloA();
            break;
        case cmOpcjePrg:
            // Without loaded options the command does nothing, yet it still counts as handled and
            // is cleared below.
            if (OpcjePr) OpcjeEkranu(*OpcjePr);
            break;
        case cmOpcjePrgKl:
            if (OpcjePr) OpcjeKlawiatury(*OpcjePr);
            break;
        case cmOpcjePrgZap:
            if (OpcjePr) OpcjeZapisu(*OpcjePr);
            break;
        case cmOdczytOpcje:
            OdczytajOpcjeOk();
            break;
        case cmZapisOpcje:
            ZapiszOpcjeOk();
            break;
        case cmUcz:
            Ucz();
            break;
        case cmDrukuj:
            Drukuj();
            break;
        case cmImport:
            Importuj();
            break;
        case cmInfo:
            Info();
            break;
        default:
            // Leaves without clearing, so a command not listed here stays available to whoever
            // called.
            return;
    }
    ClearEvent(event);
}

void MyApp::Idle() {
    plvision::TApplication::Idle();
    // Either view may be absent, so each pointer is tested before use.
    if (Zegar) Zegar->Update();
    if (Sterta) Sterta->Update();
}

void MyApp::OutOfMemory() {
    ShowMessage(MZ("Brak pamięci dla wykonania tej operacji."), mfError | mfOKButton);
}

// Prawo and the enabled commands have to change together: the menus follow the command set, while
// Drukuj tests Prawo itself. Setting Prawo alone would leave the two in disagreement.
void MyApp::ZmienPrawa(TT T) {
    Prawo = T;
    UstawKomendyPrawa(T);
}

// With no open test TstNag is null and no password is asked for.
void MyApp::PodajHasloA() {
    // A user who gives the right password becomes the administrator; a wrong
    // or cancelled one changes nothing and is not remarked on.
    if (TstNag && TstNag->SprPass(2)) ZmienPrawa(TT::A);
}

void MyApp::Wyjscie() {
    // A false answer from SpytajCzyZapisac keeps the program running with the test still open.
    // Otherwise EndModal makes Run return, and main goes on to save the options and print the
    // closing line.
    if (SpytajCzyZapisac()) EndModal(cmQuit);
}

}  // namespace mtw::nauczyciel
