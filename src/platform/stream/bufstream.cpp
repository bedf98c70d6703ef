#include "platform/stream/bufstream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mtw {

// While the buffer holds read data the file stands at start_ + len_; while it
// holds written data (dirty_) the file stands at start_ and pos_ == len_.

TBufStream::TBufStream(const std::string& path, uint16_t mode, std::size_t size, uint64_t max_size)
    : TDosStream(path, mode, max_size), buf_(std::max(size, kMinBufStreamSize)) {}

TBufStream::TBufStream(File file, std::size_t size)
    : TDosStream(std::move(file)), buf_(std::max(size, kMinBufStreamSize)) {}

TBufStream::~TBufStream() {
    FlushBuffer();
}

bool TBufStream::FlushBuffer() {
    if (!dirty_) return true;
    dirty_ = false;
    const std::size_t n = len_;
    start_ += len_;
    len_ = pos_ = 0;
    if (Status != stOk) return false;
    if (int err = file_.Write(buf_.data(), n)) {
        Error(stWriteError, err);
        return false;
    }
    if (write_back_) file_.StartWriteBack(start_ - n, n);
    return true;
}

bool TBufStream::Refill() {
    start_ += len_;
    len_ = pos_ = 0;
    std::size_t got = 0;
    if (int err = file_.Read(buf_.data(), buf_.size(), &got)) {
        Error(stReadError, err);
        return false;
    }
    len_ = got;
    if (got == 0) {
        Error(stReadError, 0);
        return false;
    }
    return true;
}

bool TBufStream::ReadBytes(void* buf, std::size_t n) {
    if (!dirty_ && n <= len_ - pos_) {
        std::memcpy(buf, buf_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    if (dirty_ && !FlushBuffer()) return false;
    auto* out = static_cast<char*>(buf);
    while (n > 0) {
        if (pos_ == len_) {
            if (n >= buf_.size()) {
                // A large read goes straight to the caller's memory.
                start_ += len_;
                len_ = pos_ = 0;
                std::size_t got = 0;
                int err = file_.Read(out, n, &got);
                start_ += got;
                if (err || got < n) {
                    Error(stReadError, err);
                    return false;
                }
                return true;
            }
            if (!Refill()) return false;
        }
        const std::size_t k = std::min(n, len_ - pos_);
        std::memcpy(out, buf_.data() + pos_, k);
        pos_ += k;
        out += k;
        n -= k;
    }
    return true;
}

bool TBufStream::ReadText(std::string& out, std::size_t n) {
    if (!dirty_ && n <= len_ - pos_) {
        out.assign(buf_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    return TDosStream::ReadText(out, n);
}

bool TBufStream::StartWriting() {
    if (dirty_ || len_ == 0) return true;
    // Drop what was read ahead and write where the reader stands.
    start_ += pos_;
    len_ = pos_ = 0;
    if (int err = file_.Seek(start_)) {
        Error(stWriteError, err);
        return false;
    }
    return true;
}

bool TBufStream::WriteBytes(const void* buf, std::size_t n) {
    // The many small fields of a record: one copy, no loop.
    if (dirty_ && n < buf_.size() - len_) {
        std::memcpy(buf_.data() + len_, buf, n);
        len_ += n;
        pos_ = len_;
        return true;
    }
    if (!StartWriting()) return false;
    const auto* in = static_cast<const char*>(buf);
    while (n > 0) {
        const std::size_t k = std::min(n, buf_.size() - len_);
        std::memcpy(buf_.data() + len_, in, k);
        len_ += k;
        pos_ = len_;
        dirty_ = true;
        in += k;
        n -= k;
        if (len_ == buf_.size() && !FlushBuffer()) return false;
    }
    return true;
}

char* TBufStream::WriteRoom(std::size_t n) {
    // A record that does not fit goes through WriteBytes, split at the end
    // of the buffer: the file is written in whole buffers (whole pages), so
    // no write ends inside a page that the next one starts.
    if (!StartWriting() || n >= buf_.size() - len_) return nullptr;
    char* at = buf_.data() + len_;
    len_ += n;
    pos_ = len_;
    dirty_ = true;
    return at;
}

int64_t TBufStream::GetPos() {
    if (Status != stOk) return -1;
    return static_cast<int64_t>(start_ + pos_);
}

int64_t TBufStream::GetSize() {
    if (!FlushBuffer()) return -1;
    return TDosStream::GetSize();
}

void TBufStream::Seek(int64_t pos) {
    if (Status != stOk) return;
    if (pos < 0) {
        Error(stError, EINVAL);
        return;
    }
    if (!FlushBuffer()) return;
    const auto p = static_cast<uint64_t>(pos);
    if (p >= start_ && p <= start_ + len_) {
        pos_ = static_cast<std::size_t>(p - start_);
        return;
    }
    start_ = p;
    len_ = pos_ = 0;
    if (int err = file_.Seek(p)) Error(stError, err);
}

void TBufStream::Truncate() {
    if (Status != stOk || !FlushBuffer()) return;
    const uint64_t p = start_ + pos_;
    start_ = p;
    len_ = pos_ = 0;
    if (int err = file_.Seek(p)) {
        Error(stError, err);
        return;
    }
    if (int err = file_.Truncate(p)) Error(stError, err);
}

void TBufStream::Flush() {
    FlushBuffer();
}

}  // namespace mtw
