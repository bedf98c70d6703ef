#include "records/dziennik.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "model/szyfr.h"
#include "model/tnagtst.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"
#include "records/blokada.h"
#include "records/plik_wynikow.h"

namespace mtw {
namespace {

constexpr uint8_t kWersja = 1;
// The version byte and two 4-byte fields put the name at 9; its length byte and 12 characters end
// at 22.
constexpr std::size_t kOffNazwa = 9;
constexpr std::size_t kOffSuma = 22;
constexpr std::size_t kOffTekst = 32;
constexpr std::size_t kMaxOdpowiedz = 255;

// Low byte first: 0x0123 written in two bytes gives 0x23, then 0x01.
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length byte counts what is kept after cutting. With wypelnij the field has a fixed size: 8
// characters in a field of 12 take 1 + 8 + 4 = 13 bytes, so the offsets after it stay constant.
void Tekst(std::string& out, const std::string& s, std::size_t pole, bool wypelnij) {
    const std::size_t n = std::min(s.size(), pole);
    out += static_cast<char>(n);
    out.append(s, 0, n);
    if (wypelnij) out.append(pole - n, '\0');
}

// Each byte is made unsigned before it is widened; a negative char such as 0x80 would otherwise
// set all the higher bits of the result. The caller must make sure that off + bytes lies inside b.
uint32_t GetLe(std::string_view b, std::size_t off, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(b[off + i])) << (8 * i);
    return v;
}

uint16_t Suma(std::string_view b) {
    uint16_t w = kGeneratorCRC;
    Check2(w, reinterpret_cast<const uint8_t*>(b.data()), static_cast<int32_t>(b.size()));
    return w;
}

// A record the run wrote, where it went.
struct Zapisany {
    uint64_t gdzie = 0;
    RDziennik rekord;
};

// The current run's journal.
struct Przebieg {
    bool wlaczony = false;  // a test run with a place in the results file
    uint16_t suma = 0;
    bool blad = false;
    int przyczyna = 0;
    std::vector<Zapisany> zapisane;
    // The journal the run appended to last: another one under the name is
    // a new lesson's (mtw archive), in which the run's record has a new place.
    std::optional<FileId> plik;
};

// A place not known: the record is looked for in the whole journal.
constexpr uint64_t kGdzieNieznane = UINT64_MAX;

Przebieg& Biezacy() {
    static Przebieg p;
    return p;
}

}  // namespace

std::string ZapisDziennika(const RDziennik& r, uint32_t key) {
    std::string b;
    b.reserve(kDziennikMaxCialo + 2);
    b += static_cast<char>(kWersja);
    Le(b, static_cast<uint32_t>(r.PozWyniku), 4);
    Le(b, r.DataStartu, 4);
    Tekst(b, r.NazwaPliku, kNazwaPlikuMax, true);
    Le(b, r.SumaNaglowka, 2);
    Le(b, r.NrPytania, 2);
    b += static_cast<char>(r.Pkt);
    b += static_cast<char>(r.MaxPkt);
    b += static_cast<char>(r.Rodzaj);
    b += static_cast<char>(r.NrOdp);
    Le(b, r.Sekundy, 2);
    Tekst(b, r.Odpowiedz, kMaxOdpowiedz, false);
    // The sum is taken over the plain body before its own two bytes are added, and is then
    // enciphered with the rest.
    Le(b, Suma(b), 2);
    szyfrujR(ToLcrc(key), reinterpret_cast<uint8_t*>(b.data()), static_cast<int32_t>(b.size()));
    std::string out;
    out.reserve(b.size() + 2);
    // The length stays unenciphered and doesn't count itself: an answer of 4 characters makes a
    // body of 35 + 4 = 39 bytes, stored as 41.
    Le(out, static_cast<uint32_t>(b.size()), 2);
    return out + b;
}

std::optional<RDziennik> OdczytajCialo(std::string_view cialo, uint32_t key) {
    RDziennik r;
    if (!OdczytajCialo(cialo, key, &r)) return std::nullopt;
    return r;
}

bool OdczytajCialo(std::string_view cialo, uint32_t key, RDziennik* out) {
    if (cialo.size() < kDziennikMinCialo || cialo.size() > kDziennikMaxCialo) return false;
    char b[kDziennikMaxCialo];
    std::memcpy(b, cialo.data(), cialo.size());
    OdszyfrR(ToLcrc(key), reinterpret_cast<uint8_t*>(b), static_cast<int32_t>(cialo.size()));
    const std::string_view v(b, cialo.size());
    if (static_cast<uint8_t>(v[0]) != kWersja) return false;
    const std::size_t n = static_cast<uint8_t>(v[kOffTekst]);
    if (kOffTekst + 1 + n + 2 != v.size()) return false;
    if (Suma(v.substr(0, v.size() - 2)) != GetLe(v, v.size() - 2, 2)) return false;
    RDziennik& r = *out;
    r.PozWyniku = static_cast<int32_t>(GetLe(v, 1, 4));
    r.DataStartu = GetLe(v, 5, 4);
    const std::size_t dl = static_cast<uint8_t>(v[kOffNazwa]);
    if (dl > kNazwaPlikuMax) return false;
    // A writer leaves zeros behind the name, so the stored form of a record
    // is only ever one.
    for (std::size_t i = kOffNazwa + 1 + dl; i < kOffSuma; ++i)
        if (v[i] != 0) return false;
    r.NazwaPliku.assign(v.substr(kOffNazwa + 1, dl));
    r.SumaNaglowka = static_cast<uint16_t>(GetLe(v, kOffSuma, 2));
    r.NrPytania = static_cast<uint16_t>(GetLe(v, 24, 2));
    r.Pkt = static_cast<uint8_t>(v[26]);
    r.MaxPkt = static_cast<uint8_t>(v[27]);
    r.Rodzaj = static_cast<uint8_t>(v[28]);
    r.NrOdp = static_cast<uint8_t>(v[29]);
    r.Sekundy = static_cast<uint16_t>(GetLe(v, 30, 2));
    r.Odpowiedz.assign(v.substr(kOffTekst + 1, n));
    // What no writer makes: the checksum alone could pass by chance.
    const bool wybor = r.Rodzaj == kOdpWybor;
    if (r.PozWyniku < 0 || r.NrPytania == 0 || r.Pkt > r.MaxPkt) return false;
    if (!wybor && r.Rodzaj != kOdpWpis) return false;
    if (wybor ? (r.NrOdp > 4) : (r.NrOdp != 0)) return false;
    return true;
}

std::string NazwaDziennika() {
    const GroupRights group;  // the results folder is the set-id group's
    const std::string wyniki = CalcPktName();
    if (auto found = DziennikObok(wyniki)) return *found;
    return JoinPath(DirName(wyniki), kNazwaDziennika);
}

std::optional<std::string> DziennikObok(const std::string& wyniki) {
    const GroupRights group;  // the results folder is the set-id group's
    const std::string dir = DirName(wyniki);
    // An archived lesson keeps its journal under its own name with .ODP
    // (2026-09-14.WYN beside 2026-09-14.ODP); the lab's is PRS310_T.ODP.
    const std::string nazwa = BaseName(wyniki);
    if (const std::size_t kropka = nazwa.rfind('.'); kropka != std::string::npos && kropka > 0)
        if (auto found = FindIgnoringCase(dir, nazwa.substr(0, kropka) + ".ODP"))
            return JoinPath(dir, *found);
    if (auto found = FindIgnoringCase(dir, kNazwaDziennika)) return JoinPath(dir, *found);
    return std::nullopt;
}

namespace {

// The journal under the name is not the one the run appended to before.
constexpr int kInnyDziennik = -1;

// One try of an append: EAGAIN-like kErrLockLost when the lock file was
// taken over before the write, kInnyDziennik when the journal found is not
// `*byl` (given): nothing written then. `*jest` is the journal's identity.
int Dopisz(const std::string& path, const std::string& rec, uint64_t* gdzie, const FileId* byl,
           FileId* jest) {
    File f;
    BlokadaKonca blokada;
    uint64_t size = 0;
    if (Result<void> opened = OtworzDoDopisania(f, path, &blokada, &size); !opened)
        return opened.error().err;
    if (!blokada.Nasza()) return kErrLockLost;
    *jest = f.id();
    if (byl && !(*byl == f.id())) return kInnyDziennik;
    int err = f.Seek(size);
    if (err == 0) err = f.Write(rec.data(), rec.size());
    if (err == 0) err = f.Sync();
    // Part of a record would make every record after it unreadable: cut it
    // back while the lock is still held.
    if (err != 0) f.Truncate(size);
    if (const int closed = f.Close(); err == 0) err = closed;
    *gdzie = size;
    return err;
}

int DopiszZapis(const std::string& path, const std::string& rec, uint64_t* gdzie,
                const FileId* byl = nullptr, FileId* jest = nullptr) {
    FileId id;
    int err = kErrLockLost;
    for (int i = 0; i < 3 && err == kErrLockLost; ++i) err = Dopisz(path, rec, gdzie, byl, &id);
    if (jest) *jest = id;
    return err;
}

}  // namespace

Result<void> DopiszDoDziennika(const std::string& path, const RDziennik& r, uint32_t key,
                               uint64_t* gdzie) {
    const GroupRights group;  // the results folder is the set-id group's
    uint64_t tu = 0;
    if (const int err = DopiszZapis(path, ZapisDziennika(r, key), &tu)) return FileError(err, path);
    if (gdzie) *gdzie = tu;
    return {};
}

Result<void> CzytnikDziennika::Otworz(const std::string& path) {
    path_ = path;
    stan_ = {};
    if (const int err = file_.OpenRegular(path, OpenMode::kRead)) Zawiodl(err, false);
    // Going through OdPoczatku also drops the buffer and flags left from a file read earlier.
    return stan_ ? OdPoczatku() : stan_;
}

void CzytnikDziennika::Zawiodl(int err, bool while_reading) {
    Error e{err, path_, MZ("Nie można odczytać dziennika odpowiedzi ") + path_ + ": " + CauseText(err)};
    e.while_reading = while_reading;
    stan_ = std::move(e);
}

Result<void> CzytnikDziennika::OdPoczatku() {
    return OdMiejsca(0);
}

Result<void> CzytnikDziennika::OdMiejsca(uint64_t pos) {
    bufor_.clear();
    w_buforze_ = 0;
    miejsce_ = pos;
    koniec_ = false;
    ogon_ = false;
    uszkodzenia_ = {};
    przeczytane_ = 0;
    stan_ = {};
    if (const int err = file_.Seek(pos)) Zawiodl(err, false);
    return stan_;
}

// Makes sure at least ile unread bytes are buffered. Consumed bytes are dropped before each read,
// so the buffer holds little more than one chunk. False means either the end of the file or a read
// error; only stan_ tells them apart.
bool CzytnikDziennika::Wczytaj(std::size_t ile) {
    while (bufor_.size() - w_buforze_ < ile && !koniec_) {
        bufor_.erase(0, w_buforze_);
        w_buforze_ = 0;
        const std::size_t stare = bufor_.size();
        bufor_.resize(stare + kKawalek);
        std::size_t got = 0;
        const int err = file_.Read(bufor_.data() + stare, kKawalek, &got);
        // Trimmed before the error check, so the buffer never keeps bytes that were not read.
        bufor_.resize(stare + got);
        if (err != 0) {
            Zawiodl(err, true);
            return false;
        }
        // Only a read of zero bytes marks the end; a short read just goes round the loop again.
        if (got == 0) koniec_ = true;
    }
    return bufor_.size() - w_buforze_ >= ile;
}

bool CzytnikDziennika::Sprobuj(RDziennik* r, uint32_t key) {
    if (!Wczytaj(2)) return false;
    const std::size_t dl = GetLe(std::string_view(bufor_).substr(w_buforze_), 0, 2);
    if (dl < kDziennikMinCialo || dl > kDziennikMaxCialo || !Wczytaj(2 + dl)) return false;
    if (!OdczytajCialo(std::string_view(bufor_).substr(w_buforze_ + 2, dl), key, r)) return false;
    w_buforze_ += 2 + dl;
    miejsce_ += 2 + dl;
    ostatni_ = 2 + dl;
    return true;
}

bool CzytnikDziennika::Szukaj(RDziennik* r, uint32_t key) {
    for (;;) {
        ++w_buforze_;
        ++miejsce_;
        Wczytaj(2 + kDziennikMinCialo);
        // No record fits in what is left.
        if (!stan_ || bufor_.size() - w_buforze_ < 2 + kDziennikMinCialo) return false;
        if (Sprobuj(r, key)) return true;
        if (!stan_) return false;
    }
}

void CzytnikDziennika::Uszkodzenie(uint64_t od, uint64_t bajty) {
    if (uszkodzenia_.miejsca++ == 0) uszkodzenia_.pierwsze = od;
    uszkodzenia_.bajty += bajty;
}

bool CzytnikDziennika::Nastepny(RDziennik* r, uint32_t key) {
    if (!stan_ || ogon_) return false;
    if (!Wczytaj(2)) {
        // A single byte left over is a damaged tail, not the end.
        if (stan_ && bufor_.size() != w_buforze_) {
            Uszkodzenie(miejsce_, bufor_.size() - w_buforze_);
            ogon_ = true;
        }
        return false;
    }
    if (Sprobuj(r, key)) {
        ++przeczytane_;
        return true;
    }
    if (!stan_) return false;
    const uint64_t od = miejsce_;
    if (Szukaj(r, key)) {
        // The record found is the one `r` holds now; it began where the
        // damage ended.
        Uszkodzenie(od, miejsce_ - ostatni_ - od);
        ++przeczytane_;
        return true;
    }
    if (!stan_) return false;
    // Nothing more is a record: the rest is damage, or a record that is
    // still being written. The next reading starts where it begins.
    Uszkodzenie(od, miejsce_ + (bufor_.size() - w_buforze_) - od);
    miejsce_ = od;
    ogon_ = true;
    return false;
}

void Dziennik_Start(uint16_t suma) {
    Przebieg& p = Biezacy();
    p = Przebieg{};
    // Read once per run, so a later change of the setting takes effect with the next start.
    p.wlaczony = CurrentSettings().journal;
    p.suma = suma;
}

void Dziennik_Zapisz(uint16_t nr_pytania, uint8_t pkt, uint8_t max_pkt, uint8_t rodzaj,
                     uint8_t nr_odp, const std::string& odpowiedz, uint16_t sekundy) {
    Przebieg& p = Biezacy();
    // A run without a place in the results file has no record to point at;
    // that failure is the results file's and is told as such.
    if (!p.wlaczony || Pos < 0) return;
    RDziennik r;
    r.DataStartu = Ucz.DataSystemowa;
    r.NazwaPliku = Ucz.NazwaPliku;
    r.SumaNaglowka = p.suma;
    r.NrPytania = nr_pytania;
    r.Pkt = pkt;
    r.MaxPkt = max_pkt;
    r.Rodzaj = rodzaj;
    r.NrOdp = nr_odp;
    r.Sekundy = sekundy;
    r.Odpowiedz = odpowiedz;
    const std::string path = NazwaDziennika();
    const uint32_t key = CurrentSettings().answers_key;
    uint64_t gdzie = 0;
    FileId jest;
    int err = 0;
    for (int proba = 0; proba < 2; ++proba) {
        r.PozWyniku = static_cast<int32_t>(Pos);
        err = DopiszZapis(path, ZapisDziennika(r, key), &gdzie, p.plik ? &*p.plik : nullptr, &jest);
        if (err != kInnyDziennik) break;
        // The lesson was archived while the run went on: its record is in
        // the new results file now (carried over, or given a new place
        // there), and its answers point at it there. The earlier ones are
        // looked for in the new journal at the end (Dziennik_Potwierdz).
        p.plik.reset();
        UpdateStream();
        if (Pos < 0) return;
    }
    if (err == 0) {
        p.plik = jest;
        p.zapisane.push_back({gdzie, std::move(r)});
    } else if (!p.blad) {
        p.blad = true;
        p.przyczyna = err;
    }
}

namespace {

// The records of the current run (its place and start) in the journal
// `path`, read whole: looked for where a record is not at its place.
std::vector<RDziennik> RekordyBiegu(const std::string& path, uint32_t key) {
    std::vector<RDziennik> out;
    CzytnikDziennika c;
    if (!c.Otworz(path)) return out;
    RDziennik r;
    while (c.Nastepny(&r, key))
        if (r.PozWyniku == Pos && r.DataStartu == Ucz.DataSystemowa) out.push_back(r);
    return out;
}

}  // namespace

void Dziennik_Potwierdz() {
    Przebieg& p = Biezacy();
    if (!p.wlaczony || p.zapisane.empty()) return;
    const GroupRights group;
    const std::string path = NazwaDziennika();
    const uint32_t key = CurrentSettings().answers_key;
    File f;
    const int opened = f.OpenRegular(path, OpenMode::kRead);
    uint64_t size = 0;
    if (opened == 0) f.TrueSize(&size);
    std::optional<std::vector<RDziennik>> biegu;
    for (Zapisany& z : p.zapisane) {
        // A record written before the run's record moved (the lesson was
        // archived) points at its place now, wherever it lies.
        if (Pos >= 0 && z.rekord.PozWyniku != Pos) {
            z.rekord.PozWyniku = static_cast<int32_t>(Pos);
            z.gdzie = kGdzieNieznane;
        }
        const std::string rec = ZapisDziennika(z.rekord, key);
        std::string there(rec.size(), '\0');
        std::size_t got = 0;
        if (opened == 0 && z.gdzie != kGdzieNieznane && z.gdzie + rec.size() <= size &&
            f.Seek(z.gdzie) == 0 && f.Read(there.data(), there.size(), &got) == 0 &&
            got == rec.size() && there == rec)
            continue;
        // Not at its place: carried over into the new lesson's journal by
        // the archive, else overwritten by another workstation or the file
        // replaced. A record found is taken once; a missing one is written
        // again at the true end, pointing at the run's record where it is now.
        if (!biegu) biegu = RekordyBiegu(path, key);
        if (auto it = std::find(biegu->begin(), biegu->end(), z.rekord); it != biegu->end()) {
            biegu->erase(it);
            continue;
        }
        if (const int err = DopiszZapis(path, rec, &z.gdzie); err != 0 && !p.blad) {
            p.blad = true;
            p.przyczyna = err;
        }
    }
}

bool Dziennik_Blad() {
    return Biezacy().blad;
}

Result<void> Dziennik_Done() {
    Przebieg& p = Biezacy();
    // Copied out first because p refers to the shared state that is reset below; a second call
    // therefore returns success.
    const bool blad = p.blad;
    const int przyczyna = p.przyczyna;
    p = Przebieg{};
    if (!blad) return {};
    return Error{przyczyna, NazwaDziennika(), MZ("Błąd zapisu do dziennika odpowiedzi! (") + CauseText(przyczyna) + ")"};
}

}  // namespace mtw
