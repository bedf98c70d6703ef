#pragma once
// The object stream: bytes in little-endian order, length-prefixed strings and
// typed objects. Errors are sticky: after the first one the stream reads zeros
// and writes nothing, so callers check `Status` once after a group of
// operations.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/textstore.h"
#include "platform/stream/object.h"

namespace mtw {

// Stream status.
enum : int {
    stOk = 0,
    stError = -1,        // access error
    stInitError = -2,    // the stream could not be opened
    stReadError = -3,    // read beyond the end or a failed read
    stWriteError = -4,   // a failed write
    stGetError = -5,     // Get of an unregistered or refused type number
    stPutError = -6,     // Put of an unregistered type
    stFormatError = -7,  // data that cannot be what it claims (a count out of range)
};

// Access modes of file streams.
enum : uint16_t {
    stCreate = 0x3C00,     // created or emptied, reading and writing
    stOpenRead = 0x3D00,   // existing file, reading
    stOpenWrite = 0x3D01,  // existing file, writing
    stOpen = 0x3D02,       // existing file, reading and writing
};

// Decides which type numbers Get accepts (0 included, the empty object);
// an empty filter accepts 0 and every registered number.
using TypeFilter = std::function<bool(uint16_t type)>;

class TStream {
  public:
    virtual ~TStream() = default;

    int Status = stOk;
    // With stInitError, stReadError and stWriteError the errno value (0 at
    // the end of the data); with stGetError and stPutError the type number.
    int ErrorInfo = 0;

    // Reads `n` bytes; after an error the buffer is zero-filled.
    void Read(void* buf, std::size_t n);
    void Write(const void* buf, std::size_t n);

    virtual int64_t GetPos() = 0;
    virtual int64_t GetSize() = 0;
    virtual void Seek(int64_t pos) = 0;
    // Cuts the stream at the current position.
    virtual void Truncate() = 0;
    // Writes out what a buffer holds; the status tells whether it went.
    virtual void Flush() {}

    // Records the first error; later ones do not overwrite it.
    virtual void Error(int code, int info);
    // Clears the status, so the stream can be used again.
    void Reset();

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    void WriteU8(uint8_t v);
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

    // A length byte and that many bytes; the empty string is one byte 0.
    std::string ReadStr();
    // Writes at most 255 bytes of `s`.
    void WriteStr(std::string_view s);
    // Reads a string into `out`, which has room for 255 bytes, and gives its
    // length; 0 after an error.
    uint8_t ReadStrInto(char* out);

    // Writes the `n` bytes that `fill(char* at)` puts at `at`, as Write
    // would. A record of many small fields (a question) goes in one call:
    // straight into the stream's buffer where it has one, so that a test of
    // thousands of questions is not one virtual call and one copy per field.
    template <class Fill>
    void WriteFilled(std::size_t n, Fill&& fill);

    // Room for `n` bytes of the texts of the object being read, in blocks
    // shared with the other objects read from this stream; KeepTexts then
    // keeps the bytes the object used (see TextStore).
    char* TextRoom(std::size_t n);
    std::shared_ptr<const char> KeepTexts(std::size_t used) { return texts_.Keep(used); }

    // Reads a type number (into *type when given) and builds the object its
    // registered loader makes. Type 0 gives nullptr without an error unless
    // `accept` refuses 0. An unknown or refused number, objects nested too
    // deep, or a read error give nullptr and an error status; a loader that
    // refuses its data gives nullptr with the status untouched. An object is
    // never handed out half-read.
    std::unique_ptr<TObject> Get(const TypeFilter& accept = {}, uint16_t* type = nullptr);

    // Writes the object's type number and fields; nullptr writes type 0.
    void Put(const TObject* obj);

  protected:
    // Move bytes; on failure they call Error themselves and return false.
    virtual bool ReadBytes(void* buf, std::size_t n) = 0;
    virtual bool WriteBytes(const void* buf, std::size_t n) = 0;
    // Reads `n` bytes as the whole of `out`; streams that hold the bytes in
    // memory copy them once instead of through a zeroed buffer.
    virtual bool ReadText(std::string& out, std::size_t n);
    // Room for `n` bytes at the write position, counted as written at once:
    // the caller fills all of them before it uses the stream again. nullptr
    // when the stream has no such room (no buffer, or an error, which the
    // stream has then recorded).
    virtual char* WriteRoom(std::size_t /*n*/) { return nullptr; }

  private:
    int get_depth_ = 0;
    TextStore texts_;
};

template <class Fill>
void TStream::WriteFilled(std::size_t n, Fill&& fill) {
    if (n == 0 || Status != stOk) return;
    if (char* at = WriteRoom(n)) {
        fill(at);
        return;
    }
    if (Status != stOk) return;
    // A stream without a buffer of its own takes the bytes from one here.
    constexpr std::size_t kLocal = 2048;
    if (n <= kLocal) {
        char local[kLocal];
        fill(local);
        Write(local, n);
        return;
    }
    std::vector<char> heap(n);
    fill(heap.data());
    Write(heap.data(), n);
}

// The largest block of texts a stream takes at once, well above the texts of
// the largest test.
constexpr std::size_t kMaxTextBlock = std::size_t{32} << 20;

// Objects nested deeper than this in one Get are refused, so a damaged file
// cannot exhaust the stack.
constexpr int kMaxGetDepth = 16;

}  // namespace mtw
