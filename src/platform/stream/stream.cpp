/*
 * Builds numbers, strings and typed objects out of the two virtual byte movers. Read and Write
 * check the status first, so the helpers above them need few checks of their own. Get and Put
 * mirror each other: a type number, then the fields, handled by the registered loader and by
 * Store; a type must be registered before either can handle it.
 */
#include "platform/stream/stream.h"

#include <algorithm>
#include <cstring>

#include "platform/stream/registry.h"

namespace mtw {

void TStream::Read(void* buf, std::size_t n) {
    if (n == 0) return;
    // Zeroes the whole buffer even after a partial read, so ReadU16 and ReadU32 never use their
    // uninitialized arrays.
    if (Status != stOk || !ReadBytes(buf, n)) std::memset(buf, 0, n);
}

void TStream::Write(const void* buf, std::size_t n) {
    if (n == 0 || Status != stOk) return;
    WriteBytes(buf, n);
}

void TStream::Error(int code, int info) {
    if (Status != stOk) return;
    Status = code;
    ErrorInfo = info;
}

void TStream::Reset() {
    Status = stOk;
    ErrorInfo = 0;
}

uint8_t TStream::ReadU8() {
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

uint16_t TStream::ReadU16() {
    uint8_t b[2];
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TStream::ReadU32() {
    uint8_t b[4];
    Read(b, 4);
    // The casts come before the shifts, because a byte of 0x80 or more shifted by 24 would not fit
    // a signed int.
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void TStream::WriteU8(uint8_t v) {
    Write(&v, 1);
}

void TStream::WriteU16(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    Write(b, 4);
}

bool TStream::ReadText(std::string& out, std::size_t n) {
    out.resize(n);
    return ReadBytes(out.data(), n);
}

std::string TStream::ReadStr() {
    const uint8_t len = ReadU8();
    std::string s;
    if (Status != stOk || len == 0) return s;
    if (!ReadText(s, len)) s.clear();
    return s;
}

uint8_t TStream::ReadStrInto(char* out) {
    const uint8_t len = ReadU8();
    Read(out, len);
    return Status == stOk ? len : 0;
}

char* TStream::TextRoom(std::size_t n) {
    if (!texts_.Fits(n)) {
        // The texts still to come cannot take more than what is left of the
        // stream, so a block of that size holds all of them.
        const int64_t pos = GetPos();
        const int64_t size = GetSize();
        const std::size_t left = pos >= 0 && size > pos ? static_cast<std::size_t>(size - pos) : 0;
        // At least n, and at most 32 MiB unless n is larger: with 300 bytes left, n = 500 gives
        // 500. The inner max keeps the upper bound from falling below n, which std::clamp
        // requires.
        texts_.NewBlock(std::clamp(left, n, std::max(n, kMaxTextBlock)));
    }
    return texts_.Room();
}

void TStream::WriteStr(std::string_view s) {
    const std::size_t len = s.size() < 255 ? s.size() : 255;
    WriteU8(static_cast<uint8_t>(len));
    Write(s.data(), len);
}

std::unique_ptr<TObject> TStream::Get(const TypeFilter& accept, uint16_t* type_read) {
    if (type_read) *type_read = 0;
    if (Status != stOk) return nullptr;
    const uint16_t type = ReadU16();
    if (Status != stOk) return nullptr;
    if (type_read) *type_read = type;
    if (accept && !accept(type)) {
        Error(stGetError, type);
        return nullptr;
    }
    if (type == 0) return nullptr;
    const TStreamRec* rec = FindStreamType(type);
    // The depth counts the loaders now running: with 16 active, a seventeenth nested object is
    // refused.
    if (!rec || get_depth_ >= kMaxGetDepth) {
        Error(stGetError, type);
        return nullptr;
    }
    ++get_depth_;
    std::unique_ptr<TObject> obj = rec->Load(*this);
    --get_depth_;
    // After an error the remaining fields were read as zeros, so the object is dropped.
    if (Status != stOk) return nullptr;
    return obj;
}

void TStream::Put(const TObject* obj) {
    if (Status != stOk) return;
    if (!obj) {
        WriteU16(0);
        return;
    }
    const uint16_t type = obj->StreamType();
    // Checked before anything is written, so a refused object leaves no stray type number.
    if (type == 0 || !FindStreamType(type)) {
        Error(stPutError, type);
        return;
    }
    WriteU16(type);
    obj->Store(*this);
}

}  // namespace mtw
