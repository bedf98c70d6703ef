#include "records/plik_wynikow.h"

#include "model/szyfr.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "views/info.h"

namespace mtw {

RUczen Ucz;
int64_t Pos = 0;
bool Bl = false;

namespace {

std::function<void()>& ReservePause() {
    static std::function<void()> pause;
    return pause;
}

uint32_t KluczWynikow() {
    return CurrentSettings().results_key;
}

}  // namespace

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
    const std::string name = CalcPktName();
    File f;
    // Opening and creating are one step: a run that created the file a
    // moment ago must not have its record emptied by a second create.
    int err = f.Open(name, OpenMode::kOpenOrCreate);
    if (err == 0) err = f.Lock();
    uint64_t size = 0;
    if (err == 0) err = f.Size(&size);
    if (err != 0) {
        Bl = true;
        return;
    }
    // Round a damaged tail up to a whole record: every record keeps its place.
    uint64_t pos = (size + kRUczenSize - 1) / kRUczenSize * kRUczenSize;
    Pos = static_cast<int64_t>(pos);
    if (ReservePause()) ReservePause()();
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    if (f.Seek(pos) != 0 || f.Write(rec.data(), rec.size()) != 0 || f.Sync() != 0) Bl = true;
    if (f.Close() != 0) Bl = true;
}

void UpdateStream() {
    File f;
    if (f.Open(CalcPktName(), OpenMode::kWrite) != 0) {
        Bl = true;
        return;
    }
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    if (f.Seek(static_cast<uint64_t>(Pos)) != 0 || f.Write(rec.data(), rec.size()) != 0 ||
        f.Sync() != 0)
        Bl = true;
    if (f.Close() != 0) Bl = true;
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
    if (Bl) ShowBlad(MZ("Błąd zapisu do pliku z wynikami!"));
}

}  // namespace mtw
