#pragma once
// A stream over bytes in memory, for data that is not a file (and for tests
// and fuzzing of the readers).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/stream/stream.h"

namespace mtw {

class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}
    TMemoryStream(const uint8_t* data, std::size_t size) : data_(data, data + size) {}

    int64_t GetPos() override { return static_cast<int64_t>(pos_); }
    int64_t GetSize() override { return static_cast<int64_t>(data_.size()); }
    void Seek(int64_t pos) override;
    void Truncate() override { data_.resize(pos_); }

    const std::vector<uint8_t>& Data() const { return data_; }

  protected:
    bool ReadBytes(void* buf, std::size_t n) override;
    bool WriteBytes(const void* buf, std::size_t n) override;

  private:
    std::vector<uint8_t> data_;
    std::size_t pos_ = 0;
};

}  // namespace mtw
