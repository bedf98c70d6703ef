// The commands on the open test: new, open, save with its backup, the
// ask-to-save prompt, release, adding a question, the test options, the
// passwords, the runs, the information box and the program options files.

#include <cerrno>
#include <vector>

#include "model/plik_testu.h"
#include "options/plik_opcji.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/stream/bufstream.h"
#include "platform/ui/commands.h"
#include "platform/ui/filecoll.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/format_str.h"
#include "platform/ui/msghook.h"
#include "polish/plstd.h"
#include "records/ruczen.h"
#include "teacher/czesci.h"
#include "teacher/komendy.h"
#include "teacher/myapp.h"
#include "teacher/nazwy_plikow.h"
#include "teacher/zapis_testu.h"
#include "testrun/odczyt_testu.h"
#include "text/liczby.h"
#include "views/info.h"
#include "views/wykonaj.h"

namespace mtw::nauczyciel {
namespace {

// Test files are read with the buffer the program always used.
constexpr std::size_t kBufor = 512;

constexpr uint8_t kHistoriaTestow = 100;
constexpr uint8_t kHistoriaOpcji = 101;

}  // namespace

std::string MyApp::Nazwa() const {
    return NazwaPliku ? NazwaWKomunikacie(*NazwaPliku) : std::string();
}

std::optional<std::string> MyApp::PodajNazwePliku(const char* wzorzec, const std::string& tytul,
                                                  const std::string& etykieta,
                                                  const std::string& poczatkowa, uint8_t historia,
                                                  uint16_t kontekst) {
    auto okno =
        std::make_unique<TFileDialog>(wzorzec, PS(plMazovia, tytul), PS(plMazovia, etykieta),
                                      fdOKButton | fdHelpButton, historia, kontekst);
    std::vector<uint8_t> dane(okno->DataSize(), 0);
    const std::string tekst = DiskNameToText(poczatkowa).substr(0, kFileNameMax);
    dane[0] = static_cast<uint8_t>(tekst.size());
    std::copy(tekst.begin(), tekst.end(), dane.begin() + 1);
    if (WykonajOknoDialogowe(std::move(okno), dane) == cmCancel) return std::nullopt;
    std::string wybrana(dane.begin() + 1, dane.begin() + 1 + dane[0]);
    if (wybrana.empty()) return std::nullopt;
    return wybrana;
}

bool MyApp::SpytajCzyZapisac() {
    if (CzyZapisano) return true;
    const uint16_t r =
        ShowMessage(FormatStr(MZ("Test %S został zmodyfikowany. Zapisać?"), {Nazwa()}),
                    mfInformation | mfYesNoCancel);
    if (r == cmYes) {
        ZapiszTest();
        if (!CzyZapisano) return false;
    }
    return r != cmCancel;
}

void MyApp::ZwolnijTest() {
    TestKol.reset();
    PytNag.reset();
    TstNag.reset();
    NazwaPliku.reset();
    NazwaDoZmiany = false;
}

void MyApp::NowyPustyTest() {
    TTest t = ::mtw::NowyTest();
    TestKol = std::move(t.TestKol);
    PytNag = std::move(t.PytNag);
    TstNag = std::move(t.TstNag);
}

void MyApp::ZwolnijZBladem() {
    ZwolnijTest();
    NowyPustyTest();
    ZmienPrawa(TT::N);
}

void MyApp::NowyTest() {
    if (!SpytajCzyZapisac()) return;
    ZwolnijTest();
    NowyPustyTest();
    CzyZapisano = true;
    ZmienPrawa(TT::A);
    Opcje();
    NazwaPliku = kBezNazwy;
    PrzegladajPytania();
}

void MyApp::OdczytajTest() {
    if (!SpytajCzyZapisac()) return;
    std::optional<std::string> wybrana =
        PodajNazwePliku("*.MTW", MZ("Odczyt testu"), MZ("~O~dczytaj test z pliku:"), "",
                        kHistoriaTestow, hcTOFileOpenDBox);
    if (!wybrana) return;
    ZwolnijTest();
    ZmienPrawa(TT::N);
    CzyZapisano = true;
    NazwaPliku = NazwaWybranegoPliku(*wybrana);

    // The teacher program keeps its tests writable: a test it cannot write
    // is one it cannot keep, so it is not opened at all.
    TBufStream s(*NazwaPliku, stOpen, kBufor, kMaxTestFileSize);
    if (s.Status != stOk) {
        // A test that is there but cannot be opened says why (no rights, too
        // large, no regular file), not that it is missing.
        const int err = s.ErrorInfo;
        if (err == ENOENT || err == ENOTDIR || err == 0)
            ShowMessage(FormatStr(MZ("Nie znaleziono testu %S"), {Nazwa()}), mfError | mfOKButton);
        else
            ShowMessage(FormatStr(MZ("Nie można otworzyć testu %S: ") + PrzyczynaBledu(err),
                                  {Nazwa()}),
                        mfError | mfOKButton);
        return;
    }
    ShowInfo(MZ("Odczytuję ") + Nazwa());
    Result<TTest> w = CzytajTest(s);
    HideInfo();
    if (!w) {
        PokazBladOdczytuTestu(w.error(), Nazwa());
        ZwolnijTest();
        return;
    }
    TstNag = std::move(w->TstNag);
    PytNag = std::move(w->PytNag);
    TestKol = std::move(w->TestKol);
    ZmienPrawa(TstNag->IsPass(2) ? TT::U : TT::A);
}

void MyApp::ZapiszTest() {
    if (Prawo != TT::A) {
        ShowMessage(MZ("Prawo zapisywania testu ma tylko administrator!"),
                    mfInformation | mfOKButton);
        return;
    }
    if (!TestKol || !PytNag || !TstNag) return;
    const bool bez_nazwy = !NazwaPliku || CzyBezNazwy(*NazwaPliku);
    if (bez_nazwy || NazwaDoZmiany) {
        std::optional<std::string> wybrana =
            PodajNazwePliku("*.MTW", MZ("Zapis testu"), MZ("~Z~apisz test w pliku:"),
                            bez_nazwy ? std::string() : *NazwaPliku, kHistoriaTestow,
                            hcTSFileSaveDBox);
        if (!wybrana) return;
        NazwaPliku = NazwaWybranegoPliku(*wybrana);
    }
    // A name the results cannot hold whole would cut the runs off from
    // their test: the teacher chooses another.
    if (const std::string nazwa = DiskNameToText(BaseName(*NazwaPliku));
        !NazwaTestuMiesciSie(nazwa)) {
        NazwaDoZmiany = true;
        ShowMessage(ZaDlugaNazwaTestu(nazwa) + MZ("\rWybierz krótszą nazwę."),
                    mfError | mfOKButton);
        return;
    }
    const std::string kopia = NazwaKopii(*NazwaPliku);

    const int cel = SprawdzCel(*NazwaPliku);
    if (cel == 0) {
        if (ShowMessage(FormatStr(MZ("Plik %S już istnieje. Zapisać?"), {Nazwa()}),
                        mfInformation | mfYesNoCancel) != cmYes)
            return;
    } else if (cel != ENOENT) {
        // A file that is there but may not be written stays as it is, and the
        // teacher learns why the test was not saved.
        NazwaDoZmiany = true;
        ShowMessage(FormatStr(MZ("Błąd zapisu testu %S: ") + PrzyczynaBledu(cel), {Nazwa()}),
                    mfError | mfOKButton);
        return;
    }

    if (cel == 0)
        ShowInfo(MZ("Zapisuję ") + NazwaWKomunikacie(kopia));
    else
        ShowInfo(MZ("Zapisujł ") + Nazwa());
    const WynikZapisu w = ZapiszPlikTestu(
        *NazwaPliku, cel == 0 ? kopia : std::string(),
        [this](TStream& s) {
            // Storing the file header stamps it: modification time, work
            // time and a new checksum.
            s.Put(TstNag.get());
            s.Put(PytNag.get());
            s.Put(TestKol.get());
        },
        [this] { ShowInfo(MZ("Zapisujł ") + Nazwa()); });
    HideInfo();
    CzyZapisano = w.ok();
    NazwaDoZmiany = !w.ok();
    if (w.ok()) return;
    const std::string przyczyna = PrzyczynaBledu(w.err);
    if (w.kopia) {
        // The backup failed: the message names the backup, not the test,
        // which was not touched.
        ShowMessage(
            FormatStr(MZ("Błąd zapisu kopi pliku %S") + (przyczyna.empty() ? "" : ": " + przyczyna),
                      {NazwaWKomunikacie(kopia)}),
            mfError | mfOKButton);
    } else {
        ShowMessage(
            FormatStr(MZ("Błąd zapisu testu %S") + (przyczyna.empty() ? "" : ": " + przyczyna),
                      {Nazwa()}),
            mfError | mfOKButton);
    }
}

void MyApp::DodajPytanie() {
    if (Prawo != TT::A) {
        ShowMessage(MZ("Prawo dodawaniaia nowego pytania do testu ma tylko administrator!"),
                    mfInformation | mfOKButton);
        return;
    }
    if (!TestKol || !TstNag) return;
    if (TestKol->Count() >= MaxCollectionSize) {
        ShowMessage(MZ("Test ma już najwięcej pytań, ile może mieć."), mfInformation | mfOKButton);
        return;
    }
    const auto N = static_cast<uint16_t>(TestKol->Count());
    const uint16_t rodzaj = RodzajNowegoPytania();
    if (rodzaj != 1 && rodzaj != 2) return;
    std::unique_ptr<TPyt_Wzor> p = NowePytanie(rodzaj, N);
    if (!p) return;
    TestKol->Insert(std::move(p));
    CzyZapisano = false;
    TstNag->Modyfikuj();
}

void MyApp::PrzegladajPytania() {
    if (!TestKol) return;
    // Only a change marks the test: a look that changed nothing must not
    // hide the changes made before it from the ask-to-save prompt.
    if (PrzegladajTest(*TestKol, Prawo == TT::A)) CzyZapisano = false;
}

void MyApp::Opcje() {
    if (Prawo != TT::A) {
        ShowMessage(MZ("Prawo zmienianiaia opcji testu ma tylko administrator!"),
                    mfInformation | mfOKButton);
        return;
    }
    // Changed options are a change of the test like any other: the teacher is
    // asked about them before they could be lost.
    if (PytNag && OpcjeTestu(*PytNag)) CzyZapisano = false;
}

void MyApp::ZmienHaslo(int Nr) {
    if (Prawo != TT::A) {
        ShowMessage(MZ("Prawo zmienianiaia hasła testu ma tylko administrator!"),
                    mfInformation | mfOKButton);
        return;
    }
    if (!TstNag) return;
    const bool zmieniono = TstNag->SetPass(Nr);
    // A new password protects the test only once it is saved, so it counts
    // as a change the teacher is asked about.
    if (zmieniono) CzyZapisano = false;
    ShowMessage(zmieniono ? MZ("Zmieniłem") : MZ("Nie zmieniłem"), mfInformation | mfOKButton);
}

void MyApp::Testuj() {
    if (!TestKol || !PytNag) return;
    // A tryout goes into the class's results like a student's run: of a test
    // never saved, under BEZNAZWY.MTW, which the teacher is told first.
    const bool bez_nazwy = !NazwaPliku || CzyBezNazwy(*NazwaPliku);
    if (bez_nazwy && TestKol->Count() > 0 &&
        ShowMessage(MZ("Test nie jest zapisany: wynik próby trafi do wyników klasy jako ") +
                        kBezNazwy + MZ(". Uruchomić test?"),
                    mfInformation | mfYesNoCancel) != cmYes)
        return;
    UruchomTest(*TestKol, *PytNag, false, NazwaPliku ? NazwaPl(*NazwaPliku) : std::string(),
                TstNag ? TstNag->Nag.CrcCheck.Hi : 0);
}

void MyApp::Ucz() {
    if (!TestKol || !PytNag) return;
    UruchomTest(*TestKol, *PytNag, true, std::string(), 0);
}

void MyApp::Info() {
    if (Prawo != TT::A || !TestKol || !TstNag) return;
    InformacjaOTescie(NazwaPliku.value_or(std::string()), *TstNag, *TestKol, CzyZapisano);
}

void MyApp::OdczytajOpcjeOk() {
    std::optional<std::string> wybrana =
        PodajNazwePliku("*.OPC", MZ("Odczyt opcji"), MZ("~O~dczytaj opcje z pliku:"), PlikOpcji,
                        kHistoriaOpcji, hcSOOFileOpenDBox);
    if (!wybrana) return;
    const std::string plik = NazwaWybranegoPliku(*wybrana);
    // Only a file that was read becomes the one the options go back to.
    if (const Result<void> r = OdczytajOpcje(plik); !r) {
        ShowBlad(r.error().detail);
        return;
    }
    PlikOpcji = plik;
}

void MyApp::ZapiszOpcjeOk() {
    std::optional<std::string> wybrana =
        PodajNazwePliku("*.OPC", MZ("Zapis opcji"), MZ("~Z~apisz opcje w pliku:"), PlikOpcji,
                        kHistoriaOpcji, hcSOSFileSaveDBox);
    if (!wybrana) return;
    const std::string plik = NazwaWybranegoPliku(*wybrana);
    if (FileExists(plik)) {
        if (const Result<void> cel = SprawdzPlikNaOpcje(plik); !cel) {
            ShowBlad(cel.error().detail);
            return;
        }
        if (ShowMessage(FormatStr(MZ("Plik %S już istnieje. Zapisać?"), {NazwaWKomunikacie(plik)}),
                        mfInformation | mfYesNoCancel) != cmYes)
            return;
    }
    // A failed save leaves the old file whole and the options file as it was.
    if (const Result<void> r = ZapiszOpcje(plik); !r) {
        ShowBlad(MZ("Błąd zapisu pliku z opcjami [") + FileNameForMessage(plik) + "]! " +
                 (r.error().err != 0 ? "(" + r.error().Cause() + ")" : r.error().detail));
        return;
    }
    PlikOpcji = plik;
}

}  // namespace mtw::nauczyciel
