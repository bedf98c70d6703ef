#include "platform/stream/memstream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mtw {

void TMemoryStream::Seek(int64_t pos) {
    if (Status != stOk) return;
    if (pos < 0 || static_cast<uint64_t>(pos) > data_.size()) {
        Error(stError, EINVAL);
        return;
    }
    pos_ = static_cast<std::size_t>(pos);
}

bool TMemoryStream::ReadBytes(void* buf, std::size_t n) {
    if (n > data_.size() - pos_) {
        pos_ = data_.size();
        Error(stReadError, 0);
        return false;
    }
    std::memcpy(buf, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool TMemoryStream::WriteBytes(const void* buf, std::size_t n) {
    // Over the bytes already there, then appended: the new end is never
    // zeroed only to be overwritten.
    const auto* in = static_cast<const uint8_t*>(buf);
    const std::size_t over = std::min(n, data_.size() - pos_);
    if (over > 0) std::memcpy(data_.data() + pos_, in, over);
    data_.insert(data_.end(), in + over, in + n);
    pos_ += n;
    return true;
}

}  // namespace mtw
