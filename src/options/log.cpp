#include "options/log.h"

#include "platform/base/file.h"
#include "platform/base/lock_policy.h"
#include "platform/base/lockfile.h"
#include "platform/base/replace.h"
#include "platform/base/set_id.h"
#include "text/data_czas.h"

namespace mtw {

std::string LogFile = "TEST.LOG";

namespace {

// The log's lock file on a share: its name with .LCK ("TEST.LOG" gives
// "TEST.LCK"), beside it.
std::string BlokadaLogu() {
    const std::string kopia = BackupName(LogFile);
    return kopia.substr(0, kopia.size() - 4) + ".LCK";
}

}  // namespace

// The log of a folder that a class shares is the class's, like the results
// file: made shared with the folder's group whoever runs first, so that every
// later run of the others still adds its lines.
void AddLog(const std::string& S) {
    // Written as the user: a line told while the results folder is locked
    // must not reach the log with the group's rights.
    const GroupRights own(false);
    File f;
    if (OpenOrCreateForFolderGroup(LogFile, &f) != 0) return;
    // Programs of a class start together: each line goes after the others'
    // (on a share under the log's lock file, which the server decides). A
    // line is worth no long wait: after the policy's notice time it is added
    // at the end as it stands then, locked or not.
    LockWait w;
    w.wait_ms = CurrentLockPolicy().notice_ms;
    w.stale_after_ms = CurrentLockPolicy().stale_ms;
    WriterLock lock;
    lock.Take(f, BlokadaLogu(), w);
    uint64_t end = 0;
    if (f.TrueSize(&end) != 0 || f.Seek(end) != 0) return;
    const std::string line = S + "\r\n";
    f.Write(line.data(), line.size());
    f.Close();
}

std::string DajDT() {
    return PodajDate() + "  " + PodajTime();
}

}  // namespace mtw
