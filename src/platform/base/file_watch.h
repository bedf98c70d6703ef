#pragma once
// Tells when a file changes without asking again and again: the kernel
// reports every write, close after writing, creation, replacement and
// removal in the file's folder, and the watch keeps those about the file.
// Watching the folder (not the file) also sees a file that does not exist
// yet, or one that is replaced by another of the same name.
//
// A network client (FUSE, NFS, SMB/CIFS, any file system not known as a
// local disk: the same that LocksOfFolder tells apart) reports only the
// writes made through itself, never another workstation's. There the watch
// also says "look again" every kLookEveryMs, so that the reader goes to the
// server for the file's size and the records that may have changed; on a
// local disk it waits on the kernel's notifications alone.

#include <cstdint>
#include <string>

namespace mtw {

class FileWatch {
  public:
    // How often a file on a network client is looked at (at least every
    // two seconds, so a teacher sees another workstation's answer soon).
    static constexpr uint64_t kLookEveryMs = 1000;

    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching `path`; its name counts in any letter case, as the
    // programs find the results file. Returns 0 or the errno value.
    int Start(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    // Whether the file is on a network client, looked at on a timer too.
    bool Looks() const { return looks_; }

    // Takes the notifications that have come, without waiting; true when
    // one of them was about the file, or (on a network client) the time to
    // look again has come.
    bool Take();

    // The descriptor a wait on several sources blocks on (KeyConsole).
    int Handle() const { return fd_; }
    // A wait of `timeout_ms` (-1: without end) cut to the next look.
    int Timeout(int timeout_ms) const;

  private:
    // Whether the time to look has come; the next look is then scheduled.
    bool Due();
    int fd_ = -1;
    std::string name_;
    bool looks_ = false;
    uint64_t next_look_ms_ = 0;
};

}  // namespace mtw
