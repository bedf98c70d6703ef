#pragma once
// Where a test file is written: every save of the teacher program goes
// through this one function, so that a save that fails at any point leaves
// the previous file whole under its own name and its backup as it was.

#include <functional>
#include <string>

namespace mtw {
class TStream;
}  // namespace mtw

namespace mtw::nauczyciel {

// Writes the new contents of the test file into the stream; the stream's
// status afterwards tells whether it all went.
using PiszTest = std::function<void(TStream& s)>;

struct WynikZapisu {
    int err = 0;         // 0, or the cause of the failure (an errno value)
    bool kopia = false;  // the failure was the backup's: the test file is untouched
    bool ok() const { return err == 0; }
};

// Writes the test file `nazwa` with what `pisz` puts into a buffered stream
// on a temporary beside it, which replaces the old file only once every byte
// is on the disk, taking over the old file's permission bits and group (the
// one replace routine of platform/base). With `kopia` not empty and the old
// file there, its contents go to `kopia` first, the same way, so the old
// backup stays whole until the new one is; `poKopii` runs when it is done.
WynikZapisu ZapiszPlikTestu(const std::string& nazwa, const std::string& kopia,
                            const PiszTest& pisz, const std::function<void()>& poKopii = {});

// Whether `nazwa` can be saved over: 0 when it exists and may be written,
// ENOENT when there is no such file yet, else the reason it may not be.
int SprawdzCel(const std::string& nazwa);

// The name of the backup of `nazwa`: its directory, its name and ".BAK".
std::string NazwaKopii(const std::string& nazwa);

// The cause of `err` in Polish (Mazovia), "" for 0.
std::string PrzyczynaBledu(int err);

}  // namespace mtw::nauczyciel
