#pragma once
// Tells when a file changes without asking again and again: the kernel
// reports every write, close after writing, creation, replacement and
// removal in the file's folder, and the watch keeps those about the file.
// Watching the folder (not the file) also sees a file that does not exist
// yet, or one that is replaced by another of the same name.

#include <string>

namespace mtw {

class FileWatch {
  public:
    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching `path`; its name counts in any letter case, as the
    // programs find the results file. Returns 0 or the errno value.
    int Start(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }

    // Takes the notifications that have come, without waiting; true when
    // one of them was about the file.
    bool Take();

    // The descriptor a wait on several sources blocks on (KeyConsole).
    int Handle() const { return fd_; }

  private:
    int fd_ = -1;
    std::string name_;
};

}  // namespace mtw
