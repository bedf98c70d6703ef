// mtw lab DIR: the teacher prepares a results folder of a closed lab. The
// results file and the answers journal are made there by the teacher, so
// that they are the teacher's, of the folder's group, 0660: a student who
// made them would own them, and a file a student owns is one the student
// can change. Files already there are checked, not replaced. The command
// then says whether the folder is closed (its group may write it, nobody
// else may enter it, its new files get its group), whether the student
// program installed beside mtw is set-id to that group, and which lock the
// folder's runs take (the file's byte-range lock on a local disk, the lock
// file on a share) and that the lock can be had. What keeps the folder from
// being closed is told on standard error with the command that mends it
// (an open lab has it so); what the command could not do (a student's file,
// a lock that cannot be had) ends it with exit 1.

#include <iostream>
#include <string>

#include "commands.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/lockfile.h"
#include "platform/base/ownership.h"
#include "platform/base/replace.h"
#include "records/blokada.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw lab: " + utf8};
}

std::string Osemkowo(uint32_t mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04o", mode & 07777);
    return buf;
}

// What keeps the folder from being closed, told as it is found (an open
// lab has it so, and goes on); what the command could not do ends it with 1.
struct Uwagi {
    bool bledy = false;
    void operator()(const std::string& utf8) { std::cerr << "mtw lab: uwaga: " << utf8 << "\n"; }
    void Blad(const std::string& utf8) {
        std::cerr << "mtw lab: " << utf8 << "\n";
        bledy = true;
    }
};

void SprawdzKatalog(const std::string& dir, const Ownership& k, Uwagi& uwaga) {
    std::cout << dir << ": grupa " << GroupName(k.gid) << ", " << Osemkowo(k.mode) << "\n";
    if ((k.mode & 0070) != 0070 || !(k.mode & 02000))
        uwaga(dir + ": grupa katalogu musi móc w nim pisać, a jego nowe pliki mieć jego grupę: "
                    "chmod 2770 " + dir);
    if (k.mode & 0007)
        uwaga(dir + ": inni użytkownicy (nie z grupy " + GroupName(k.gid) +
              ") mają do niego prawa i mogą sięgać plików z pominięciem programów: chmod o= " + dir);
}

// The student program beside this mtw, as installed: set-id to another
// group than the folder's, it could neither write the results nor lock them.
void SprawdzZdajacego(const std::string& dir, const Ownership& k, Uwagi& uwaga) {
    const std::string zdajacy = JoinPath(ProgramDirectory(), "ZDAJACY");
    Ownership z;
    if (OwnershipOfPath(zdajacy, &z) != 0) return;
    if (!(z.mode & 02000)) {
        std::cout << zdajacy << ": bez set-group-id (pracownia otwarta)\n";
        return;
    }
    std::cout << zdajacy << ": set-group-id " << GroupName(z.gid) << "\n";
    if (z.gid != k.gid)
        uwaga(dir + ": grupa katalogu to " + GroupName(k.gid) + ", a ZDAJACY działa z prawami grupy " +
              GroupName(z.gid) + " i nie zapisze tu wyników: chgrp " + GroupName(z.gid) + " " + dir);
}

void Przygotuj(const std::string& dir, const Ownership& k, const char* nazwa, Uwagi& uwaga) {
    if (std::optional<std::string> jest = FindEntryIgnoringCase(dir, nazwa)) {
        const std::string path = JoinPath(dir, *jest);
        File f;
        Ownership o;
        int err = f.OpenRegular(path, OpenMode::kRead);
        if (err == 0) err = OwnershipOf(f, &o);
        if (err != 0) {
            uwaga.Blad(path + ": " + ErrorText(err));
            return;
        }
        if (o.uid != 0 && o.uid != CurrentUser()) {
            uwaga.Blad(path + ": należy do użytkownika " + AccountName(o.uid) +
                  ", który może go zmieniać; przenieś go do archiwum i uruchom mtw lab jeszcze raz");
            return;
        }
        if (o.gid != k.gid || (o.mode & 07777) != 0660) {
            // The teacher's own file is mended; root's is told.
            File w;
            int mend = o.uid == CurrentUser() ? w.OpenRegular(path, OpenMode::kReadWrite) : EPERM;
            if (mend == 0 && o.gid != k.gid) mend = w.SetOwner(UINT32_MAX, k.gid);
            if (mend == 0) mend = w.SetMode(0660);
            if (mend != 0) {
                uwaga.Blad(path + ": grupa " + GroupName(o.gid) + ", " + Osemkowo(o.mode) +
                      ", a ma być grupa katalogu i 0660: chgrp " + GroupName(k.gid) + " " + path +
                      "; chmod 660 " + path);
                return;
            }
            std::cout << path << ": poprawiony (0660, grupa katalogu)\n";
            return;
        }
        std::cout << path << ": jest już, bez zmian\n";
        return;
    }
    const std::string path = JoinPath(dir, nazwa);
    File f;
    int err = CreateForFolderGroup(path, &f);
    // Read and written by the group that the folder gives its files, by
    // nobody else, whatever the teacher's umask.
    if (err == 0) err = f.SetMode(0660);
    if (const int closed = f.Close(); err == 0) err = closed;
    if (err != 0) Fail(path + ": " + ErrorText(err));
    std::cout << path << ": utworzony (0660, grupa katalogu)\n";
}

// Which lock the runs of the folder take, and whether it can be had now.
void SprawdzBlokade(const std::string& dir, Uwagi& uwaga) {
    const std::string wyniki = JoinPath(dir, FindEntryIgnoringCase(dir, kNazwaWynikow).value_or(kNazwaWynikow));
    if (LocksOfFolder(dir) == FolderLocks::kLocalDisk) {
        File f;
        int err = f.OpenRegular(wyniki, OpenMode::kReadWrite);
        if (err == 0) err = f.TryLock();
        if (err == 0 || err == EAGAIN) {
            std::cout << "blokada: zakres bajtów pliku wyników (dysk lokalny)"
                      << (err == EAGAIN ? ", teraz zajęta przez trwający test" : "") << "\n";
            return;
        }
        if (err != ENOLCK) {
            uwaga.Blad(wyniki + ": blokada zakresu bajtów: " + ErrorText(err));
            return;
        }
    }
    const std::string plik = NazwaBlokady(wyniki);
    if (FileExists(plik)) {
        const Result<std::string> kto = ReadWholeFile(plik, 256);
        std::cout << "blokada: plik " << kNazwaBlokadyWynikow << " (udział sieciowy), teraz zajęty: "
                  << (kto ? *kto : ErrorText(kto.error().err) + "\n");
        return;
    }
    LockFile proba;
    const int err = proba.Acquire(plik, LockWait{});
    proba.Release();
    if (err != 0 && err != EAGAIN) {
        uwaga.Blad(plik + ": pliku blokady nie można założyć: " + ErrorText(err));
        return;
    }
    std::cout << "blokada: plik " << kNazwaBlokadyWynikow << " (udział sieciowy), działa\n";
}

}  // namespace

void AddLabCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "lab", "Przygotowuje katalog wyników pracowni: plik wyników i dziennik nauczyciela");
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "katalog wyników")->required();
    cmd->callback([dir] {
        if (!IsDirectory(*dir)) Fail(*dir + ": to nie jest katalog");
        Ownership k;
        if (const int err = OwnershipOfFolder(*dir, &k)) Fail(*dir + ": " + ErrorText(err));
        Uwagi uwaga;
        SprawdzKatalog(*dir, k, uwaga);
        SprawdzZdajacego(*dir, k, uwaga);
        Przygotuj(*dir, k, kNazwaWynikow, uwaga);
        Przygotuj(*dir, k, kNazwaDziennika, uwaga);
        SprawdzBlokade(*dir, uwaga);
        if (uwaga.bledy) throw Refusal{1, "mtw lab: " + *dir + ": katalog nie jest gotowy"};
    });
}

}  // namespace mtw::tool
