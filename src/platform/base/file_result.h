#pragma once
// The causes of a failed operation on a whole file, and their text in Polish
// for the program's own messages ("Błąd zapisu testu X: brak miejsca na
// dysku"). The failure itself travels as an Error (result.h).

#include <string>

namespace mtw {

// Causes that have no errno value of their own. They travel where errno
// values do (File's results, a stream's ErrorInfo) and CauseText knows them.
inline constexpr int kErrNotRegularFile = 10001;  // a folder, FIFO, device or socket
inline constexpr int kErrSameAsBackup = 10002;    // the file and its backup are one file
inline constexpr int kErrNoLocking = 10003;       // neither byte-range locks nor a lock file
inline constexpr int kErrReadOnlyFile = 10004;    // the file has no write permission bits
// A symbolic link on the way to the file belongs to another user (not to the
// writer, not to root): someone else chose where the writing would land.
inline constexpr int kErrForeignLink = 10005;
// A lock file was taken over as stale by another program before its holder
// wrote (the holder stood still past the stale age).
inline constexpr int kErrLockLost = 10006;
// Another writer's save held the folder for longer than the lock policy waits.
inline constexpr int kErrFolderBusy = 10007;

// The cause of `err` (an errno value or one of the above) in Polish, in
// Mazovia: "brak miejsca na dysku" (ENOSPC, EDQUOT), "brak uprawnień"
// (EACCES, EPERM), "plik jest tylko do odczytu" (EROFS, ETXTBSY and a file
// without write permission bits), "to nie jest zwykły plik" (a folder, FIFO,
// device), "plik jest za duży" (EFBIG), "nie ma takiego pliku" (ENOENT) and
// so on; "" for 0.
std::string CauseText(int err);

}  // namespace mtw
