#include "model/plik_testu.h"

#include <cerrno>
#include <optional>

#include "model/pytania.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/stream/bufstream.h"
#include "platform/stream/replace_stream.h"
#include "text/data_czas.h"

namespace mtw {
namespace {

// Test files are read and written with the buffer the programs always used.
constexpr std::size_t kBufor = 512;

bool CzyPytanie(uint16_t type) {
    return type == TPyt_wyb::kStreamType || type == TPyt_Wpis::kStreamType;
}

OdczytTestu Blad(BladTestu b, const TStream* s = nullptr) {
    OdczytTestu w;
    w.blad = b;
    if (s && (s->Status == stInitError || s->Status == stReadError)) w.errno_value = s->ErrorInfo;
    return w;
}

BladTestu ZNaglowka(BladNaglowka b) {
    switch (b) {
        case BladNaglowka::kBrak:
        case BladNaglowka::kOdczyt:
            return BladTestu::kOdczyt;
        case BladNaglowka::kSygnatura:
            return BladTestu::kNieTest;
        case BladNaglowka::kWersja:
            return BladTestu::kWersjaNaglowka;
        case BladNaglowka::kDlugoscHasla:
        case BladNaglowka::kSumaKontrolna:
            return BladTestu::kUszkodzonyNaglowek;
        case BladNaglowka::kHaslo:
            return BladTestu::kHaslo;
    }
    return BladTestu::kOdczyt;
}

// The type number of the next object, or nullopt at a read error.
std::optional<uint16_t> Typ(TStream& s) {
    const uint16_t t = s.ReadU16();
    if (s.Status != stOk) return std::nullopt;
    return t;
}

}  // namespace

TTest NowyTest() {
    TTest t;
    t.TstNag = std::make_unique<TNagTst>();
    t.PytNag = std::make_unique<TNag>();
    t.TestKol = std::make_unique<TCollection>(5, 5);
    return t;
}

bool ZgloszonyPrzezCzytnik(BladTestu blad) {
    return blad == BladTestu::kWersjaNaglowka || blad == BladTestu::kWersjaOpcji ||
           blad == BladTestu::kHaslo;
}

std::string OpisBledu(BladTestu blad) {
    switch (blad) {
        case BladTestu::kBrak:
            return "";
        case BladTestu::kOtwarcie:
            return MZ("Nie można otworzyć pliku");
        case BladTestu::kOdczyt:
            return MZ("Błąd odczytu testu: plik jest niepełny lub nieczytelny");
        case BladTestu::kNieTest:
            return MZ("To nie jest plik testu");
        case BladTestu::kWersjaNaglowka:
            return MZ("Błąd odczytu nagłówka testu! Zła wersja");
        case BladTestu::kUszkodzonyNaglowek:
            return MZ("Uszkodzony nagłówek testu");
        case BladTestu::kHaslo:
            return MZ("Podałeś błędne hasło!");
        case BladTestu::kZlyObiekt:
            return MZ("To nie jest plik testu: obiekty w złej kolejności");
        case BladTestu::kWersjaOpcji:
            return MZ("Błąd odczytu nagłówka pytań Zła wersja");
        case BladTestu::kKolekcja:
            return MZ("Uszkodzony zbiór pytań");
        case BladTestu::kNiePytanie:
            return MZ("W zbiorze pytań jest obiekt, który nie jest pytaniem");
        case BladTestu::kPytanieBazowe:
            return MZ("W zbiorze pytań jest pytanie bez rodzaju");
        case BladTestu::kZapis:
            return MZ("Błąd zapisu testu");
    }
    return "";
}

OdczytTestu CzytajTest(TStream& s, SprawdzanieHasla haslo) {
    if (s.Status != stOk) return Blad(BladTestu::kOtwarcie, &s);

    // The file header; any other first object means the file is no test.
    std::optional<uint16_t> t = Typ(s);
    if (!t) return Blad(BladTestu::kOdczyt, &s);
    if (*t != TNagTst::kStreamType) return Blad(BladTestu::kNieTest);
    BladNaglowka bn;
    std::unique_ptr<TNagTst> nagTst = TNagTst::Wczytaj(s, &bn);
    if (!nagTst) return Blad(ZNaglowka(bn), &s);

    // The user password guards everything after the file header.
    if (haslo == SprawdzanieHasla::kPytaj && !nagTst->SprHasloOtwarcia())
        return Blad(BladTestu::kHaslo);
    // Work time counts from here: the time spent at the password prompt is
    // none.
    nagTst->CzasA = DajCzas();

    t = Typ(s);
    if (!t) return Blad(BladTestu::kOdczyt, &s);
    if (*t != TNag::kStreamType) return Blad(BladTestu::kZlyObiekt);
    std::unique_ptr<TNag> nag = TNag::Wczytaj(s);
    if (!nag) return Blad(s.Status != stOk ? BladTestu::kOdczyt : BladTestu::kWersjaOpcji);

    t = Typ(s);
    if (!t) return Blad(BladTestu::kOdczyt, &s);
    if (*t != TCollection::kStreamType) return Blad(BladTestu::kZlyObiekt);
    std::unique_ptr<TCollection> kol = TCollection::Load(s, CzyPytanie);
    if (!kol) {
        if (s.Status == stFormatError) return Blad(BladTestu::kKolekcja);
        if (s.Status == stGetError)
            return Blad(s.ErrorInfo == TPyt_Wzor::kStreamType ? BladTestu::kPytanieBazowe
                                                              : BladTestu::kNiePytanie);
        return Blad(BladTestu::kOdczyt, &s);
    }
    if (s.Status != stOk) return Blad(BladTestu::kOdczyt, &s);

    OdczytTestu w;
    w.test.TstNag = std::move(nagTst);
    w.test.PytNag = std::move(nag);
    w.test.TestKol = std::move(kol);
    return w;
}

OdczytTestu OdczytajTest(const std::string& path, SprawdzanieHasla haslo) {
    TBufStream s(path, stOpenRead, kBufor, kMaxTestFileSize);
    return CzytajTest(s, haslo);
}

bool ZapiszTest(TStream& s, TTest& test) {
    s.Put(test.TstNag.get());
    s.Put(test.PytNag.get());
    s.Put(test.TestKol.get());
    s.Flush();
    return s.Status == stOk;
}

FileResult ZapiszTestDoPliku(const std::string& path, TTest& test, const std::string& backup) {
    ReplaceOptions options;
    options.backup = backup;
    return ReplaceFileByStream(
        path, [&](TStream& s) { ZapiszTest(s, test); }, options, kBufor);
}

BladTestu ZapiszTest(const std::string& path, TTest& test) {
    const FileResult r = ZapiszTestDoPliku(path, test);
    if (r.ok()) return BladTestu::kBrak;
    switch (r.err) {
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EINVAL:
            return BladTestu::kZapis;
    }
    return BladTestu::kOtwarcie;
}

void RegisterTestTypes() {
    RegisterObjects();
    RegisterPyt();
    RegisterType(RNag);
    RegisterType(RNagTst);
}

}  // namespace mtw
