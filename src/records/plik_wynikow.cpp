#include "records/plik_wynikow.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "model/szyfr.h"
#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/install_places.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"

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

// How often the open of a file of the results folder is tried again while
// the name comes and goes under another workstation's create, or the
// share's client fails it for a moment (about 4 s: smbnetfs remembers a
// missing name for 3 s).
constexpr int kProbyOtwarcia = 20;

// Whether a create that failed with `err` lost a race to another run's: the
// name exists (EEXIST; EPERM from an sftp server, which has no other answer
// for it) or was there and went while the client looked (ESTALE, ENOENT).
bool PrzegranyWyscig(int err) {
    return err == EEXIST || err == EPERM || err == ESTALE || err == ENOENT;
}

// Opens a file of the results folder for reading and writing, creating it
// when missing. A file made here in a class's shared folder is the class's to
// write.
int OtworzLubUtworz(File& f, const std::string& name) {
    int err = 0;
    for (int i = 0; i < kProbyOtwarcia; ++i) {
        err = f.OpenRegular(name, OpenMode::kReadWrite);
        if (err != ENOENT && err != ESTALE && err != EIO) return err;
        // Creating exclusively tells this run that it made the file; a run
        // that made it a moment earlier wins, and its file is opened like
        // any other.
        if (err == ENOENT) {
            err = CreateForFolderGroup(name, &f);
            if (!PrzegranyWyscig(err)) return err;
        }
        // Made or removed by another workstation while this one looked: the
        // share's client answers from what it saw a moment ago (smbnetfs
        // says EIO while the server is busy with another client's handle).
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + 20 * i));
    }
    return err;
}

}  // namespace

namespace {

// Whether `name` still names the open file `f`.
bool PodNazwa(const File& f, const std::string& name) {
    FileListEntry e;
    return StatEntry(name, &e) && e.device == f.id().dev && e.inode == f.id().ino;
}

}  // namespace

Result<void> OtworzDoDopisania(File& f, const std::string& name, BlokadaKonca* blokada,
                               uint64_t* size) {
    const GroupRights group;  // the results folder is the set-id group's
    int err = 0;
    for (int proba = 0; proba < 3; ++proba) {
        err = OtworzLubUtworz(f, name);
        if (err == 0) err = blokada->Zablokuj(f);
        // Under a lock file the file is opened again: a network client takes
        // the file's size and contents afresh at an open (sshfs asks the
        // server), while a descriptor opened before the lock still answers
        // with what its client saw then, and the end found through it may be
        // another run's record by now.
        if (err == 0 && blokada->PlikBlokady()) {
            f.Close();
            err = OtworzLubUtworz(f, name);
        }
        if (err != 0 || PodNazwa(f, name)) break;
        // While this run waited, another file was put under the name (the
        // teacher archived the lesson, mtw archive): the lock of the old one
        // keeps nobody out of the new one, and a record added to the old
        // one would be lost with it.
        blokada->Zwolnij();
        f.Close();
        err = ENOENT;
    }
    if (err == 0) err = f.TrueSize(size);
    if (err != 0) return FileError(err, name);
    return {};
}

std::function<void()> SetReservePauseForTest(std::function<void()> pause) {
    return std::exchange(ReservePause(), std::move(pause));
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
    const GroupRights group;  // the results folder is the set-id group's
    const std::string& setting = CurrentSettings().results_dir;
    // An installed program writes to its prefix's results folder, never into
    // its own; one of the build folder beside itself; one whose place the
    // system cannot tell to the root, as one with an empty path always did.
    const std::string fallback = DefaultResultsDir();
    const std::string dir = !setting.empty()    ? setting
                            : !fallback.empty() ? fallback
                                                : std::string(1, '/');
    if (auto found = FindIgnoringCase(dir, kNazwaWynikow)) return JoinPath(dir, *found);
    return JoinPath(dir, kNazwaWynikow);
}

namespace {

// The file the current run's place is in: an update that finds another file
// under the name (the teacher moved the file away to archive it, or removed
// or replaced it) must not write at the old offset into it.
FileId PosPlik;
// The stored form of the record last written there. A file removed and made
// anew often gets the old one's inode number at once, so the identity alone
// cannot tell it from ours; our own record at Pos can.
std::string PosRekord;

}  // namespace

namespace {

// How often a reservation starts again when its lock file was taken over
// before it wrote (its holder was stopped past the stale age).
constexpr int kProbyRezerwacji = 3;

// One try at a place: 0 and the place in `*pos`, EAGAIN when the lock was
// lost before the write (nothing written), or the failure.
int Zarezerwuj(const std::string& name, const std::string& rec, uint64_t* pos, FileId* id) {
    File f;
    BlokadaKonca blokada;
    uint64_t size = 0;
    const Result<void> opened = OtworzDoDopisania(f, name, &blokada, &size);
    if (!opened) return opened.error().err;
    // Round a damaged tail up to a whole record: every record keeps its place.
    *pos = (size + kRUczenSize - 1) / kRUczenSize * kRUczenSize;
    if (*pos + kRUczenSize > kMaxResultsFileSize) return EFBIG;
    if (ReservePause()) ReservePause()();
    // A lock file taken over while this run stood still is another run's
    // now, and so may be the end just found: write nothing, start again.
    if (!blokada.Nasza()) return kErrLockLost;
    int err = f.Seek(*pos);
    if (err == 0) err = f.Write(rec.data(), rec.size());
    if (err == 0) err = f.Sync();
    // A record that is not wholly there holds no place: the part of it (a
    // full disk lets some bytes through) is cut off while the lock is still
    // held, so no lister ever shows it and the next run takes the same end.
    if (err != 0) f.Truncate(size);
    if (const int closed = f.Close(); err == 0) err = closed;
    *id = f.id();
    return err;
}

}  // namespace

void InitStream() {
    const GroupRights group;  // the results folder is the set-id group's
    Pos = -1;
    const std::string name = CalcPktName();
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    uint64_t pos = 0;
    FileId id;
    int err = kErrLockLost;
    for (int i = 0; i < kProbyRezerwacji && err == kErrLockLost; ++i)
        err = Zarezerwuj(name, rec, &pos, &id);
    if (err != 0) {
        Blad(err);
        return;
    }
    Pos = static_cast<int64_t>(pos);
    PosPlik = id;
    PosRekord = rec;
}

namespace {

// Whether `f` is the file the run's place was taken in: the same file (the
// open's own check tells) long enough to hold the place, with the run's own
// record still there.
bool NaszPlik(File& f) {
    uint64_t size = 0;
    // The size a network client remembers may be older than our record.
    if (f.TrueSize(&size) != 0) size = f.size_at_open();
    if (f.id() != PosPlik || size < static_cast<uint64_t>(Pos) + kRUczenSize) return false;
    std::string there(kRUczenSize, '\0');
    std::size_t got = 0;
    if (f.Seek(static_cast<uint64_t>(Pos)) != 0 || f.Read(there.data(), there.size(), &got) != 0)
        return true;  // a read failure is no sign of another file; the write will tell
    return got == there.size() && there == PosRekord;
}

// Whether `r` is the current run's record (its points aside).
bool TenSamBieg(const RUczen& r) {
    return r.DataSystemowa == Ucz.DataSystemowa && r.Imie == Ucz.Imie &&
           r.Nazwisko == Ucz.Nazwisko && r.Klasa == Ucz.Klasa && r.NrDziennik == Ucz.NrDziennik &&
           r.NazwaPliku == CutStr(Ucz.NazwaPliku, kNazwaPlikuMax);
}

// Looks for the current run's record in `f`, another file than the one its
// place was taken in: the lesson was archived (mtw archive) while the run
// went on, and its record went with the runs in progress into the new file.
// When found, that is the run's place from now on.
bool Odszukaj(File& f) {
    constexpr std::size_t kNaRaz = 4096;  // records read at a time
    const uint32_t key = KluczWynikow();
    std::string buf(kNaRaz * kRUczenSize, '\0');
    std::optional<uint64_t> znaleziony;
    std::string bajty;
    if (f.Seek(0) != 0) return false;
    for (uint64_t at = 0;;) {
        std::size_t got = 0;
        if (f.Read(buf.data(), buf.size(), &got) != 0) return false;
        for (std::size_t i = 0; i + kRUczenSize <= got; i += kRUczenSize)
            if (TenSamBieg(OdszyfrujRekord(std::string_view(buf).substr(i, kRUczenSize), key))) {
                znaleziony = at + i;
                bajty = buf.substr(i, kRUczenSize);
            }
        if (got < buf.size()) break;
        at += got;
    }
    if (!znaleziony) return false;
    Pos = static_cast<int64_t>(*znaleziony);
    PosPlik = f.id();
    PosRekord = bajty;
    return true;
}

}  // namespace

void UpdateStream() {
    if (Pos < 0) return;  // no place of its own: writing would hit another record
    const GroupRights group;  // the results folder is the set-id group's
    File f;
    int err = f.OpenRegular(CalcPktName(), OpenMode::kReadWrite);
    // Another file under the name (the teacher archived, removed or replaced
    // it): the run does not write at the old offset into it. Where the
    // archive carried the run's record over, the run goes on there; else it
    // takes a new place at the end and writes the whole record there.
    if (err == ENOENT || (err == 0 && !NaszPlik(f) && !Odszukaj(f))) {
        f.Close();
        InitStream();
        return;
    }
    const std::string rec = SzyfrujRekord(Ucz, KluczWynikow());
    if (err == 0) err = f.Seek(static_cast<uint64_t>(Pos));
    if (err == 0) err = f.Write(rec.data(), rec.size());
    if (err == 0) err = f.Sync();
    if (const int closed = f.Close(); err == 0) err = closed;
    if (err != 0) Blad(err);
    else PosRekord = rec;
}

namespace {

Error NiePrzygotowany(const std::string& name) {
    return Error{ENOENT, name,
                 MZ("Katalog wyników ") + FileNameForMessage(DirName(name)) +
                     MZ(" nie jest przygotowany: plik wyników i dziennik odpowiedzi zakłada "
                        "nauczyciel (mtw lab). Test nie może się odbyć.")};
}

}  // namespace

Result<void> Uczen_Sprawdz() {
    const GroupRights group;  // the results folder is the set-id group's
    const std::string name = CalcPktName();
    const auto odmowa = [&](int cause) {
        return Error{cause, name,
                     MZ("Nie można zapisać wyników do pliku ") + FileNameForMessage(name) + ": " +
                         CauseText(cause) + MZ(". Test nie może się odbyć.")};
    };
    File f;
    int err = f.OpenRegular(name, OpenMode::kReadWrite);
    // Installed set-group-id, the program makes no file of the lab's: one
    // it made would be the student's own to change (mtw lab makes them).
    if (err == ENOENT && RunningSetId()) return NiePrzygotowany(name);
    if (err == 0 && RunningSetId() && CurrentSettings().journal && !DziennikObok(name))
        return NiePrzygotowany(name);
    if (err == ENOENT) {
        // The run would create the file: the folder must let it.
        if (const int cannot = CheckCanCreateIn(DirName(name))) return odmowa(cannot);
    } else if (err == 0) {
        uint64_t size = f.size_at_open();
        f.TrueSize(&size);
        const uint64_t pos = (size + kRUczenSize - 1) / kRUczenSize * kRUczenSize;
        if (pos + kRUczenSize > kMaxResultsFileSize) return odmowa(EFBIG);
    } else {
        // Read-only, unreadable, no file at all: found now, not after the
        // student has answered every question.
        return odmowa(err);
    }
    // Probed, never waited for: a lock another run holds now is one that works.
    if (LocksOfFolder(DirName(name)) == FolderLocks::kLocalDisk) {
        const int lock = f.IsOpen() ? f.TryLock() : ProbeByteRangeLocks(DirName(name));
        f.Close();
        if (lock != ENOLCK) {
            PowiedzRodzajBlokady(name, false);
            return {};
        }
    }
    f.Close();
    LockFile zapasowa;
    // Tried once, never waited for, and no lock file found is taken over:
    // it is another workstation's reservation going on now.
    const LockWait bez_czekania;
    const int lf = zapasowa.Acquire(NazwaBlokady(name), bez_czekania);
    if (lf == 0 || lf == EAGAIN) {
        PowiedzRodzajBlokady(name, true);
        return {};
    }
    return Error{kErrNoLocking, name,
                 MZ("Nie można zarezerwować miejsca w pliku z wynikami ") +
                     FileNameForMessage(name) + ": " + CauseText(kErrNoLocking) +
                     MZ(" (plik blokady ") + kNazwaBlokadyWynikow + ": " + CauseText(lf) +
                     MZ("). Test nie może się odbyć.")};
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

void Uczen_Potwierdz() {
    if (Pos < 0) return;
    const GroupRights group;  // the results folder is the set-id group's
    // UpdateStream reads the place back through a fresh open and takes a
    // new one when the record is not there; the read after it confirms.
    for (int i = 0; i < kProbyRezerwacji && Pos >= 0; ++i) {
        File f;
        if (f.OpenRegular(CalcPktName(), OpenMode::kRead) == 0 && NaszPlik(f)) return;
        f.Close();
        UpdateStream();
    }
    if (Pos >= 0) Blad(EIO);
}

Result<void> Uczen_Done() {
    if (!Bl) return {};
    std::string text = MZ("Błąd zapisu do pliku z wynikami!");
    if (BlPrzyczyna != 0) text += " (" + CauseText(BlPrzyczyna) + ")";
    return Error{BlPrzyczyna, CalcPktName(), text};
}

}  // namespace mtw
