/*
 * Passes stream operations straight to a File and turns its errno results into the stream's
 * status. The base class's Read and Write check the status before they call ReadBytes and
 * WriteBytes, so these two do not; the position, size and truncate calls check it themselves.
 */
#include "platform/stream/dosstream.h"

#include <cerrno>

namespace mtw {

bool StreamOpenMode(uint16_t mode, OpenMode* out) {
    switch (mode) {
        case stCreate:
            *out = OpenMode::kCreate;
            return true;
        case stOpenRead:
            *out = OpenMode::kRead;
            return true;
        case stOpenWrite:
            *out = OpenMode::kWrite;
            return true;
        case stOpen:
            *out = OpenMode::kReadWrite;
            return true;
    }
    return false;
}

TDosStream::TDosStream(const std::string& path, uint16_t mode, uint64_t max_size) {
    OpenMode m;
    if (!StreamOpenMode(mode, &m)) {
        Error(stInitError, EINVAL);
        return;
    }
    // Creating goes through Open instead of OpenRegular, so max_size plays no part with stCreate.
    const int err = mode == stCreate ? file_.Open(path, m) : file_.OpenRegular(path, m, max_size);
    if (err) Error(stInitError, err);
}

TDosStream::TDosStream(File file) : file_(std::move(file)) {
    // Checks the member, because the parameter has already been moved from.
    if (!file_.IsOpen()) Error(stInitError, EBADF);
}

int64_t TDosStream::GetPos() {
    uint64_t pos = 0;
    if (Status != stOk) return -1;
    if (int err = file_.Tell(&pos)) {
        Error(stError, err);
        return -1;
    }
    return static_cast<int64_t>(pos);
}

int64_t TDosStream::GetSize() {
    uint64_t size = 0;
    if (Status != stOk) return -1;
    if (int err = file_.Size(&size)) {
        Error(stError, err);
        return -1;
    }
    return static_cast<int64_t>(size);
}

void TDosStream::Seek(int64_t pos) {
    if (Status != stOk) return;
    if (pos < 0) {
        Error(stError, EINVAL);
        return;
    }
    if (int err = file_.Seek(static_cast<uint64_t>(pos))) Error(stError, err);
}

void TDosStream::Truncate() {
    if (Status != stOk) return;
    // A position of -1 means the error is already recorded; cast to unsigned, it would become a
    // huge length.
    int64_t pos = GetPos();
    if (pos < 0) return;
    if (int err = file_.Truncate(static_cast<uint64_t>(pos))) Error(stError, err);
}

bool TDosStream::ReadBytes(void* buf, std::size_t n) {
    std::size_t got = 0;
    int err = file_.Read(buf, n, &got);
    // A short read fails as a whole: 4 bytes got of 10 wanted gives stReadError, with info 0 when
    // File reports no error.
    if (err || got < n) {
        Error(stReadError, err);
        return false;
    }
    return true;
}

bool TDosStream::WriteBytes(const void* buf, std::size_t n) {
    if (int err = file_.Write(buf, n)) {
        Error(stWriteError, err);
        return false;
    }
    return true;
}

}  // namespace mtw
