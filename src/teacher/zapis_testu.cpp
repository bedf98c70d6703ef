#include "teacher/zapis_testu.h"

#include <cerrno>
#include <string>

#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/stream/bufstream.h"

namespace mtw {
namespace {

// Test files are written with the buffer the program always used.
constexpr std::size_t kBufor = 512;

std::string Tymczasowy(const std::string& cel) {
    std::string dir, name;
    SplitPath(cel, &dir, &name);
    return dir + "." + name + ".zapis";
}

// Flushes what was written to `tmp` to the disk, then puts it in the place of
// `cel`; the temporary goes when anything failed.
int Zamien(const std::string& tmp, const std::string& cel, int err) {
    if (err == 0) {
        File f;
        err = f.Open(tmp, OpenMode::kRead);
        if (err == 0) err = f.Sync();
    }
    if (err == 0) err = RenameFile(tmp, cel);
    if (err != 0) RemoveFile(tmp);
    return err;
}

int ZapiszBajty(const std::string& cel, std::string_view bajty) {
    const std::string tmp = Tymczasowy(cel);
    File f;
    int err = f.Open(tmp, OpenMode::kCreate);
    if (err == 0) err = f.Write(bajty.data(), bajty.size());
    const int close_err = f.IsOpen() ? f.Close() : 0;
    return Zamien(tmp, cel, err != 0 ? err : close_err);
}

int ZapiszStrumieniem(const std::string& cel, const PiszTest& pisz) {
    const std::string tmp = Tymczasowy(cel);
    int err = 0;
    {
        TBufStream s(tmp, stCreate, kBufor);
        if (s.Status == stOk) pisz(s);
        if (s.Status == stOk) s.Flush();
        if (s.Status != stOk) {
            const bool errno_value =
                s.Status == stInitError || s.Status == stWriteError || s.Status == stReadError;
            err = errno_value && s.ErrorInfo > 0 ? s.ErrorInfo : EIO;
        }
    }
    return Zamien(tmp, cel, err);
}

int CzytajCaly(const std::string& nazwa, std::string* out) {
    File f;
    if (int err = f.Open(nazwa, OpenMode::kRead)) return err;
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (int err = f.Read(buf, sizeof buf, &got)) return err;
        if (got == 0) return 0;
        out->append(buf, got);
    }
}

bool TenSamPlik(const std::string& a, const std::string& b) {
    return ExpandPath(a) == ExpandPath(b);
}

}  // namespace

WynikZapisu ZapiszPlikTestu(const std::string& nazwa, const std::string& kopia,
                            const PiszTest& pisz, const std::function<void()>& poKopii) {
    WynikZapisu w;
    if (!kopia.empty() && FileExists(nazwa)) {
        if (TenSamPlik(nazwa, kopia)) {
            w.err = EEXIST;
            w.kopia = true;
            return w;
        }
        std::string stare;
        w.err = CzytajCaly(nazwa, &stare);
        if (w.err == 0) w.err = ZapiszBajty(kopia, stare);
        if (w.err != 0) {
            w.kopia = true;
            return w;
        }
        if (poKopii) poKopii();
    }
    w.err = ZapiszStrumieniem(nazwa, pisz);
    return w;
}

int SprawdzCel(const std::string& nazwa) {
    File f;
    return f.Open(nazwa, OpenMode::kReadWrite);
}

std::string NazwaKopii(const std::string& nazwa) {
    std::string dir, file;
    SplitPath(nazwa, &dir, &file);
    const std::size_t dot = file.rfind('.');
    return dir + (dot == std::string::npos ? file : file.substr(0, dot)) + ".BAK";
}

std::string PrzyczynaBledu(int err) {
    switch (err) {
        case 0:
            return "";
        case ENOSPC:
            return MZ("brak miejsca na dysku");
        case EACCES:
        case EPERM:
            return MZ("brak uprawnień");
        case EROFS:
            return MZ("plik jest tylko do odczytu");
        case ENOENT:
            return MZ("nie ma takiego pliku");
        case EISDIR:
            return MZ("to nie jest zwykły plik");
        case EEXIST:
            return MZ("plik i jego kopia to ten sam plik");
        default:
            return MZ("błąd dysku");
    }
}

}  // namespace mtw
