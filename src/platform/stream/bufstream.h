#pragma once
// A file stream with a buffer, for the many small reads and writes of object
// streams. Written data reaches the file when the buffer fills, on Flush,
// Seek, GetSize and Truncate, and at destruction; check the status after
// Flush to know that it did.

#include <string>
#include <vector>

#include "platform/stream/dosstream.h"

namespace mtw {

class TBufStream : public TDosStream {
  public:
    // `size` is the buffer the caller asks for; small requests, sized for
    // the memory of old machines, are raised to kMinBufStreamSize.
    TBufStream(const std::string& path, uint16_t mode, std::size_t size,
               uint64_t max_size = kNoSizeLimit);
    TBufStream(File file, std::size_t size);
    ~TBufStream() override;

    int64_t GetPos() override;
    int64_t GetSize() override;
    void Seek(int64_t pos) override;
    void Truncate() override;
    void Flush() override;
    // For a file that is flushed to the disk when written whole: each full
    // buffer written starts on its way to the disk at once, so the disk
    // works while the rest is still being made.
    void StartWriteBackAsWritten() { write_back_ = true; }

  protected:
    bool ReadBytes(void* buf, std::size_t n) override;
    bool WriteBytes(const void* buf, std::size_t n) override;
    bool ReadText(std::string& out, std::size_t n) override;
    char* WriteRoom(std::size_t n) override;

  private:
    // Turns a buffer of data read ahead into one for writing at the
    // reader's position; false on an error, which the status then holds.
    bool StartWriting();
    bool FlushBuffer();
    bool Refill();

    std::vector<char> buf_;
    bool write_back_ = false;
    uint64_t start_ = 0;   // file offset of buf_[0]
    std::size_t len_ = 0;  // valid bytes in buf_
    std::size_t pos_ = 0;  // read or write position in buf_
    bool dirty_ = false;   // buf_[0, len_) waits to be written at start_
};

constexpr std::size_t kMinBufStreamSize = 64 * 1024;

}  // namespace mtw
