/*
 * Turns the code of a failed file operation into a short Polish phrase that a caller can put after
 * its own message. One switch serves both errno values and the program's own kErr codes, which
 * start at 10001, above Linux's errno range, so the two cannot clash as case labels.
 */
#include "platform/base/file_result.h"

#include <cerrno>

#include "platform/base/mazovia.h"

namespace mtw {

std::string CauseText(int err) {
    switch (err) {
        case 0:
            return "";
        case ENOSPC:
        case EDQUOT:
            return MZ("brak miejsca na dysku");
        case EACCES:
        case EPERM:
            return MZ("brak uprawnień");
        case EROFS:
        case ETXTBSY:
        case kErrReadOnlyFile:
            return MZ("plik jest tylko do odczytu");
        case kErrNotRegularFile:
        case EISDIR:
            return MZ("to nie jest zwykły plik");
        case EFBIG:
            return MZ("plik jest za duży");
        case ENOENT:
            return MZ("nie ma takiego pliku");
        case ENOTDIR:
            return MZ("nie ma takiego katalogu");
        case ENAMETOOLONG:
            return MZ("za długa nazwa pliku");
        case ELOOP:
            return MZ("za dużo dowiązań symbolicznych");
        case EIO:
            return MZ("błąd wejścia/wyjścia urządzenia");
        case EMFILE:
        case ENFILE:
            return MZ("za dużo otwartych plików");
        case ENOMEM:
            return MZ("za mało pamięci");
        case EBUSY:
            return MZ("plik jest zajęty");
        // LockWithin and LockFile::Acquire return EAGAIN when the wait behind a live holder runs
        // out. On Linux EWOULDBLOCK has the same value, so a case of its own would not compile.
        case EAGAIN:
            return MZ("plik jest zablokowany przez inny proces");
        case kErrLockLost:
            return MZ("blokadę pliku przejął inny proces");
        case kErrFolderBusy:
            return MZ("w katalogu zapisuje inny program");
        case EINVAL:
            return MZ("nieprawidłowe dane");
        case ENOLCK:
        case kErrNoLocking:
            return MZ("nie można zablokować pliku");
        case kErrForeignLink:
            return MZ("dowiązanie symboliczne należy do innego użytkownika");
        case kErrSameAsBackup:
            return MZ("plik i jego kopia zapasowa to ten sam plik");
    }
    // A code without a case keeps its number: 29 (ESPIPE on Linux) gives a text that ends in 29.
    return MZ("błąd systemu nr ") + std::to_string(err);
}

}  // namespace mtw
