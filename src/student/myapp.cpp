#include "student/myapp.h"

#include <cerrno>

#include <optional>
#include <vector>

#include "model/plik_testu.h"
#include "options/okno_opcji.h"
#include "options/plik_opcji.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/set_id.h"
#include "platform/stream/bufstream.h"
#include "platform/ui/clockview.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/filecoll.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/format_str.h"
#include "platform/ui/heapview.h"
#include "platform/ui/menu.h"
#include "platform/ui/menubar.h"
#include "platform/ui/menubox.h"
#include "platform/ui/msghook.h"
#include "polish/plstd.h"
#include "records/ruczen.h"
#include "student/mystatusline.h"
#include "student/otworz_u.h"
#include "student/polecenia.h"
#include "student/przebieg.h"
#include "testrun/info_testu.h"
#include "testrun/o_programie.h"
#include "testrun/odczyt_testu.h"
#include "views/info.h"
#include "views/wykonaj.h"

namespace mtw::zdajacy {
namespace {

// Test files are read with the buffer the programs always used.
constexpr std::size_t kBufor = 512;

// Where a box of `w` x `h` stands centred on the desktop.
TRect Wysrodkowany(int w, int h) {
    const TRect d = TProgram::deskTop->GetExtent();
    const int x = (d.b.x - d.a.x - w) / 2;
    const int y = DesktopRow(d.b.y - d.a.y, h);
    return TRect(x, y, x + w, y + h);
}

}  // namespace

// A menu box placed so that a box of `w` x `h` would stand centred on the
// desktop, and placed so again whenever the terminal changes its size.
class TMenuWSrodku : public TMenuPopup {
  public:
    TMenuWSrodku(int w, int h, std::unique_ptr<TMenu> menu)
        : TMenuPopup(Wysrodkowany(w, h), std::move(menu)), w_(w), h_(h) {}
    void CalcBounds(TRect& bounds, TPoint) override { bounds = Miejsce(); }
    // Before each run: the terminal may have changed while another window
    // was up and the box was not on the desktop.
    void Umiesc() { Locate(Miejsce()); }

  private:
    TRect Miejsce() const { return FitRect(Wysrodkowany(w_, h_), Menu()); }
    int w_, h_;
};

MyApp::MyApp() = default;
MyApp::MyApp(std::unique_ptr<Terminal> terminal) : plvision::TApplication(std::move(terminal)) {}

MyApp::~MyApp() {
    ZwolnijTest();
}

void MyApp::Init() {
    // Run() calls Init() too; the program is built once, with one clock
    // and one menu flow.
    if (Initialized()) return;
    plvision::TApplication::Init();
    WstawZegarISterte(Zegar, Sterta);
    CzyZapisano = true;
    ZwolnijTest();
    RegisterTestTypes();
    PutEvent(TEvent::Command(cmO));
}

std::unique_ptr<TView> MyApp::InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    // A single empty submenu with a blank title: the line only frames the
    // clock.
    auto menu = std::make_unique<TMenu>(TMenuItem(TSubMenu(" ")));
    return std::make_unique<TMenuBar>(r, std::move(menu));
}

std::unique_ptr<TView> MyApp::InitStatusLine(TRect r) {
    return NowaLiniaStatusu(r);
}

void MyApp::HandleEvent(TEvent& event) {
    plvision::TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmO:
            ClearEvent(event);
            Poczatek();
            return;
        case cmOdczytaj:
            ClearEvent(event);
            OdczytajTest();
            return;
        case cmTestuj:
            ClearEvent(event);
            Testuj();
            return;
        case cmUcz:
            ClearEvent(event);
            Ucz();
            return;
        case cmOpcjePrg:
            ClearEvent(event);
            if (OpcjePr) OpcjeEkranu(*OpcjePr);
            return;
        case cmOpcjePrgKl:
            ClearEvent(event);
            if (OpcjePr) OpcjeKlawiatury(*OpcjePr);
            return;
        case cmOpcjePrgZap:
            ClearEvent(event);
            if (OpcjePr) OpcjeZapisu(*OpcjePr);
            return;
        case cmInfo:
            ClearEvent(event);
            Info();
            return;
        default:
            return;
    }
}

void MyApp::OutOfMemory() {
    ShowMessage(MZ("Brak pamięci dla wykonania tej operacji."), mfError | mfOKButton);
}

void MyApp::Idle() {
    plvision::TApplication::Idle();
    if (Zegar) Zegar->Update();
    if (Sterta) Sterta->Update();
}

void MyApp::ZwolnijTest() {
    TestKol.reset();
    PytNag.reset();
    TstNag.reset();
    NazwaPliku.reset();
}

uint16_t MyApp::OdczytajTest() {
    std::vector<uint8_t> dane(256, 0);
    const uint16_t wynik = WykonajOknoDialogowe(
        std::make_unique<TOpenDialog>("*.MTW", "Odczyt testu", "~O~dczytaj test z pliku:",
                                      fdOKButton | fdHelpButton, 100, hcWyborPliku),
        dane);
    if (wynik == cmCancel) return wynik;
    const std::string sciezka(reinterpret_cast<const char*>(dane.data() + 1), dane[0]);
    // Its runs could not name it whole in the results: the teacher must
    // give it a shorter name first.
    if (const std::string nazwa = DiskNameToText(BaseName(sciezka)); !NazwaTestuMiesciSie(nazwa)) {
        ShowMessage(ZaDlugaNazwaTestu(nazwa) + MZ("\rTest nie może się odbyć."),
                    mfError | mfOKButton);
        return cmCancel;
    }
    ZwolnijTest();
    CzyZapisano = true;
    NazwaPliku = sciezka;
    const std::string pokaz = DiskNameToText(sciezka);

    // Students only read tests: a test that may not be written (a read-only
    // lab share) opens all the same.
    // A FIFO or device is refused without blocking, a file larger than any
    // test before it is read.
    // The tests folder may be the set-id group's alone: the group opens the
    // test, the reading goes on through what was opened.
    std::optional<GroupRights> group(std::in_place);
    TBufStream s(sciezka, stOpenRead, kBufor, kMaxTestFileSize);
    group.reset();
    if (s.Status != stOk) {
        std::string text = FormatStr(MZ("Nie znaleziono testu %S"), {pokaz});
        // A file that is there but cannot be read says why.
        if (s.ErrorInfo != 0 && s.ErrorInfo != ENOENT) text += "\r" + CauseText(s.ErrorInfo);
        ShowMessage(text, mfError | mfOKButton);
        return wynik;
    }
    ShowInfo(MZ("Odczytuję ") + pokaz);
    Result<TTest> odczyt = CzytajTest(s);
    HideInfo();
    if (!odczyt) {
        ZwolnijTest();
        // A file cut short or unreadable is told in the one line the
        // student program always had for it.
        if (RodzajBledu(odczyt) == BladTestu::kOdczyt)
            ShowMessage(FormatStr(MZ("Błąd odczytu testu %S"), {pokaz}), mfError | mfOKButton);
        else
            PokazBladOdczytuTestu(odczyt.error(), pokaz);
        return wynik;
    }
    TstNag = std::move(odczyt->TstNag);
    PytNag = std::move(odczyt->PytNag);
    TestKol = std::move(odczyt->TestKol);
    return wynik;
}

bool MyApp::SprawdzTest() {
    if (CzyTestWczytany()) return true;
    ShowMessage(MZ("Nie wczytano żadnego testu.\rWybierz test z pierwszego menu."),
                mfInformation | mfOKButton);
    return false;
}

void MyApp::Testuj() {
    if (!SprawdzTest()) return;
    std::string nazwa;
    if (NazwaPliku) nazwa = CutStr(DiskNameToText(BaseName(*NazwaPliku)), 12);
    UruchomPrzebieg(*TestKol, *PytNag, false, nazwa, hcTestowanie, hcPunkty,
                    TstNag->Nag.CrcCheck.Hi);
}

void MyApp::Ucz() {
    if (!SprawdzTest()) return;
    UruchomPrzebieg(*TestKol, *PytNag, true, "", hcNoContext, hcPunkty, 0);
}

void MyApp::Info() {
    InfoTestu(TstNag.get(), TestKol.get(), NazwaPliku ? &*NazwaPliku : nullptr, CzyZapisano);
}

void MyApp::O() {
    ::mtw::O(hcNoContext);
}

void MyApp::Zacznij() {
    auto m1 = std::make_unique<TMenu>();
    m1->Add(NewItem(PS(plMazovia, MZ("~W~ybór testu")), 1, 0, hcWybor));
    m1->Add(NewItem(PS(plMazovia, MZ("~K~oniec")), 2, 0, hcKoniec));
    menu1_ = std::make_unique<TMenuWSrodku>(kMenu1Szer, kMenu1Wys, std::move(m1));
    auto m2 = std::make_unique<TMenu>();
    m2->Add(NewItem(PS(plMazovia, MZ("~T~est")), 1, 0, hcTest));
    m2->Add(NewItem(PS(plMazovia, MZ("~N~auka")), 2, 0, hcNauka));
    m2->Add(NewItem(PS(plMazovia, MZ("~P~owrót")), 3, 0, hcPowrot));
    menu2_ = std::make_unique<TMenuWSrodku>(kMenu2Szer, kMenu2Wys, std::move(m2));
}

void MyApp::Menu1() {
    for (;;) {
        menu1_->Umiesc();
        const uint16_t r = deskTop->ExecView(menu1_.get());
        if (r != 1) return;
        if (OdczytajTest() == cmCancel) continue;
        // A new test: the second menu opens on "Test", whatever was used
        // last, so that Enter never sends the student straight back.
        menu2_->Menu()->default_index = 0;
        Menu2();
    }
}

void MyApp::Menu2() {
    for (;;) {
        menu2_->Umiesc();
        const uint16_t r = deskTop->ExecView(menu2_.get());
        if (r == 1) {
            Testuj();
        } else if (r == 2) {
            Ucz();
        } else {
            return;
        }
        // Takes the place of whatever the closed run window left pending,
        // which would otherwise close the menu at once.
        PutEvent(TEvent::Command(cmMenu));
    }
}

void MyApp::Poczatek() {
    O();
    Zacznij();
    Menu1();
    menu1_.reset();
    menu2_.reset();
    PutEvent(TEvent::Command(cmQuit));
}

}  // namespace mtw::zdajacy
