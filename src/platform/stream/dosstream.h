#pragma once
// A file stream without a buffer: every read and write goes to the file.

#include <string>

#include "platform/base/file.h"
#include "platform/stream/stream.h"

namespace mtw {

class TDosStream : public TStream {
  public:
    // Opens `path` in `mode` (stCreate, stOpenRead, stOpenWrite, stOpen); a
    // failure leaves the status stInitError with the errno value. The modes
    // that open an existing file (stOpenRead: read-only, for files the
    // program only reads; stOpenWrite; stOpen) go through File::OpenRegular:
    // a folder, FIFO or device is refused at once (kErrNotRegularFile), and
    // so is a file larger than `max_size` bytes (EFBIG).
    TDosStream(const std::string& path, uint16_t mode, uint64_t max_size = kNoSizeLimit);
    // A stream on a file opened elsewhere (such as the temporary of a file
    // being replaced).
    explicit TDosStream(File file);

    // Hands the file back, open; flush a buffered stream before.
    File ReleaseFile() { return std::move(file_); }

    int64_t GetPos() override;
    int64_t GetSize() override;
    void Seek(int64_t pos) override;
    void Truncate() override;

  protected:
    bool ReadBytes(void* buf, std::size_t n) override;
    bool WriteBytes(const void* buf, std::size_t n) override;

    File file_;
};

// The file mode of a stream access mode; false for an unknown one.
bool StreamOpenMode(uint16_t mode, OpenMode* out);

}  // namespace mtw
