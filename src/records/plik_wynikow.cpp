#include "records/plik_wynikow.h"

#include <cerrno>

#include "model/szyfr.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/lockfile.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "views/info.h"

namespace mtw {

RUczen Ucz;
int64_t Pos = -1;
bool Bl = false;
int BlPrzyczyna = 0;

namespace {

std::function<void()>& ReservePause() {
    static std::function<void()> pause;
    return pause;
}

uint32_t KluczWynikow() {
    return CurrentSettings().results_key;
}

void Blad(int err) {
    if (!Bl) BlPrzyczyna = err != 0 ? err : EIO;
    Bl = true;
}

std::string NazwaBlokady(const std::string& wyniki) {
    return JoinPath(DirName(wyniki), kNazwaBlokadyWynikow);
}

// The lock of the file's end for the moment a place is taken: the file's own
// byte-range lock, or the lock file where the file system has none.
int Zablokuj(File& f, const std::string& name, LockFile* zapasowa) {
    int err = f.Lock();
    if (err == ENOLCK) err = zapasowa->Acquire(NazwaBlokady(name));
    return err;
}

}  // namespace

int OtworzDoDopisania(File& f, const std::string& name, LockFile* zapasowa, uint64_t* size) {
    // Opening and creating are one step: a run that created the file a
    // moment ago must not have its record emptied by a second create.
    int err = f.OpenRegular(name, OpenMode::kOpenOrCreate);
    if (err == 0) err = Zablokuj(f, name, zapasowa);
    if (err == 0) err = f.Size(size);
    return err;
}

void SetReservePauseForTest(std::function<void()> pause) {
    ReservePause() = std::move(pause);
}

std::string SzyfrujRekord(const RUczen& r, uint32_t key) {
    std::string buf = RUczenToBytes(r);
    szyfrujR(ToLcrc(key), reinterpret_cast<uint8_t*>(buf.data()), static_cast<int32_t>(buf.size()));
    return buf;
}

RUczen OdszyfrujRekord(std::string_view stored, uint32_t key) {
    std::string buf(stored.substr(0, kRUczenSize));
    buf.resize(kRUczenSize, '\0');
    OdszyfrR(ToLcrc(key), reinterpret_cast<uint8_t*>(buf.data()), static_cast<int32_t>(buf.size()));
    return RUczenFromBytes(buf);
}

std::string CalcPktName() {
    std::optional<std::string> setting = EnvironmentValue("MTW_RESULTS_DIR");
    // A program whose place the system cannot tell writes to the root, as
    // one with an empty path always did.
    const std::string dir = setting && !setting->empty()  ? *setting
                            : !ProgramDirectory().empty() ? ProgramDirectory()
                                                          : std::string(1, '/');
    if (auto found = FindIgnoringCase(dir, kNazwaWynikow)) return JoinPath(dir, *found);
    return JoinPath(dir, kNazwaWynikow);
}

void InitStream() {
    Pos = -1;
    const std::string name = CalcPktName();
    File f;
    LockFile zapasowa;
    uint64_t size = 0;
    int err = OtworzDoDopisania(f, name, &zapasowa, &size);
    // Round a damaged tail up to a whole record: every record keeps its place.
    const uint64_t pos = (size + kRUczenSize - 1) / kRUczenSize * kRUczenSize;
    if (err == 0 && pos + kRUczenSize > kMaxResultsFileSize) err = EFBIG;
    if (err != 0) {
        Blad(err);
        return;
    }
    if (ReservePause()) ReservePause()();
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    err = f.Seek(pos);
    if (err == 0) err = f.Write(rec.data(), rec.size());
    if (err == 0) err = f.Sync();
    if (const int closed = f.Close(); err == 0) err = closed;
    // Only a record that is wholly there holds the place; a part of one is
    // the damaged tail the next run steps over.
    if (err != 0) {
        Blad(err);
        return;
    }
    Pos = static_cast<int64_t>(pos);
}

void UpdateStream() {
    if (Pos < 0) return;  // no place of its own: writing would hit another record
    File f;
    int err = f.OpenRegular(CalcPktName(), OpenMode::kWrite);
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    if (err == 0) err = f.Seek(static_cast<uint64_t>(Pos));
    if (err == 0) err = f.Write(rec.data(), rec.size());
    if (err == 0) err = f.Sync();
    if (const int closed = f.Close(); err == 0) err = closed;
    if (err != 0) Blad(err);
}

bool Uczen_Sprawdz(std::string* komunikat) {
    const std::string name = CalcPktName();
    File f;
    int err = f.OpenRegular(name, OpenMode::kReadWrite);
    if (err == ENOENT) {
        err = ProbeByteRangeLocks(DirName(name));
    } else if (err == 0) {
        err = f.Lock();
        f.Close();
    } else {
        return true;  // reported at the run's end, as every write failure
    }
    if (err != ENOLCK) return true;
    LockFile zapasowa;
    const int lf = zapasowa.Acquire(NazwaBlokady(name));
    if (lf == 0) return true;
    if (komunikat)
        *komunikat = MZ("Nie można zarezerwować miejsca w pliku z wynikami ") +
                     FileNameForMessage(name) + ": " + CauseText(kErrNoLocking) +
                     MZ(" (plik blokady ") + kNazwaBlokadyWynikow + ": " + CauseText(lf) +
                     MZ("). Test nie może się odbyć.");
    return false;
}

void Uczen_Start(const std::string& nazwa_testu) {
    Ucz.NazwaPliku = CutStr(nazwa_testu, kNazwaPlikuMax);
    Ucz.Pkt = 0;
    Ucz.AllPkt = 0;
    InitStream();
}

void Uczen_Zapis_Pkt(uint16_t pkt, uint16_t all_pkt) {
    Ucz.Pkt = pkt;
    Ucz.AllPkt = all_pkt;
    UpdateStream();
}

void Uczen_Done() {
    if (!Bl) return;
    std::string text = MZ("Błąd zapisu do pliku z wynikami!");
    if (BlPrzyczyna != 0) text += " (" + CauseText(BlPrzyczyna) + ")";
    ShowBlad(text);
}

}  // namespace mtw
