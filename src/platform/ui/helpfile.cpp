/*
 * Turns a help file image into topics found by context number, and builds such images from topics.
 * Open and Read differ only in where the bytes come from: both hand the whole image to Parse,
 * which checks header, checksum and index before it loads a topic. Topics pass through the stream
 * registry in both directions, so RegisterHelpFile must run before Parse meets one; BuildHelpFile
 * calls it itself. Store and Load, like BuildHelpFile and Parse, must agree field by field, so a
 * change to one needs the same change in the other.
 */
#include "platform/ui/helpfile.h"

#include <cerrno>

#include <algorithm>
#include <array>

#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/stream/memstream.h"
#include "platform/stream/stream.h"
#include "platform/ui/uitexts.h"

namespace mtw {
namespace {

constexpr std::string_view kMagic{"MTWHELP\x1a", 8};

// Reads little-endian fields from a byte range; past its end a field reads
// as 0, so a parser checks what is left (left()) before a record.
class Reader {
  public:
    explicit Reader(std::string_view data) : data_(data) {}

    std::size_t left() const { return data_.size() - pos_; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(data_[pos_++]);
    }
    // The low byte is read in its own statement because C++ leaves the order of two calls within
    // one expression open. Bytes 34h 12h give 1234h.
    uint16_t U16() {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }

  private:
    bool Need(std::size_t n) const { return n <= left(); }
    std::string_view data_;
    std::size_t pos_ = 0;
};

void PutU8(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
}
void PutU16(std::string& out, unsigned v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The registry's loader can only answer with an object or null, so the reason for a refusal is
// lost here; Parse loads the topic a second time to get it.
std::unique_ptr<TObject> LoadTopicObject(TStream& s) {
    Result<std::unique_ptr<THelpTopic>> topic = THelpTopic::Load(s);
    if (!topic) return nullptr;
    return std::move(*topic);
}

// Parse casts the object it gets straight to THelpTopic, which relies on this filter letting no
// other type through.
bool AcceptTopic(uint16_t type) {
    return type == kHelpTopicType;
}

}  // namespace

const TStreamRec RHelpTopic = {kHelpTopicType, LoadTopicObject};

void RegisterHelpFile() {
    RegisterType(RHelpTopic);
}

// The counts are cut to 16 bits, so a topic must hold no more than 65535 lines and as many
// references. The type word is not written here.
void THelpTopic::Store(TStream& s) const {
    s.WriteU16(static_cast<uint16_t>(lines.size()));
    for (const std::string& line : lines) s.WriteStr(line);
    s.WriteU16(static_cast<uint16_t>(refs.size()));
    for (const THelpCrossRef& r : refs) {
        s.WriteU16(r.line);
        s.WriteU8(r.column);
        s.WriteU8(r.length);
        s.WriteU16(r.target);
    }
}

// Expects the stream just past the type word, at the line count. A topic it returns has every
// reference inside an existing line, so its text can be cut out by column and length without
// another check.
Result<std::unique_ptr<THelpTopic>> THelpTopic::Load(TStream& s) {
    auto refuse = [](const char* reason) { return Error{0, {}, reason}; };
    auto left = [&] { return s.GetSize() - s.GetPos(); };
    auto topic = std::make_unique<THelpTopic>();
    const uint16_t lines = s.ReadU16();
    // Each line takes at least its length byte: a count beyond the bytes
    // present is damage, and must not make us reserve memory for it.
    if (s.Status != stOk || lines > left()) return refuse("line count beyond the topic");
    topic->lines.reserve(lines);
    for (uint16_t i = 0; i < lines; ++i) {
        topic->lines.push_back(s.ReadStr());
        if (s.Status != stOk) return refuse("line beyond the topic");
    }
    const uint16_t refs = s.ReadU16();
    // A reference takes 6 bytes (2 + 1 + 1 + 2), so 3 of them need 18 left in the stream.
    if (s.Status != stOk || static_cast<int64_t>(refs) * 6 > left())
        return refuse("cross references beyond the topic");
    for (uint16_t i = 0; i < refs; ++i) {
        THelpCrossRef ref;
        ref.line = s.ReadU16();
        ref.column = s.ReadU8();
        ref.length = s.ReadU8();
        ref.target = s.ReadU16();
        // The line number is tested first, since it indexes the lines just after. The sum is made
        // in int and cannot wrap at 255: in a 10-byte line, column 7 with length 3 passes and
        // length 4 is refused.
        if (ref.line >= topic->lines.size() || ref.length == 0 ||
            ref.column + ref.length > topic->lines[ref.line].size())
            return refuse("cross reference outside its text");
        // Comparing with the previous reference alone keeps the whole list sorted and free of
        // overlaps. After column 4 with length 3, the next on that line may start at 7, not at 6.
        if (!topic->refs.empty()) {
            const THelpCrossRef& prev = topic->refs.back();
            if (ref.line < prev.line ||
                (ref.line == prev.line && ref.column < prev.column + prev.length))
                return refuse("cross references out of order");
        }
        topic->refs.push_back(ref);
    }
    return topic;
}

// The table is built on the first call and kept. Empty data gives 0, and the nine characters
// "123456789" give CBF43926h.
uint32_t HelpCrc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Result<std::unique_ptr<THelpFile>> THelpFile::Parse(std::string_view bytes) {
    auto fail = [](const std::string& why) { return Error{0, {}, "damaged help file: " + why}; };
    // The length test also protects the substr(kHeaderSize) calls below, which throw on a shorter
    // image.
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not a help file");
    Reader h(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    const uint16_t version = h.U16();
    const uint16_t entries = h.U16();
    const uint32_t size = h.U32();
    const uint32_t crc = h.U32();
    if (version != kVersion) return fail("unknown version " + std::to_string(version));
    if (size != bytes.size()) return fail("truncated or extended");
    if (crc != HelpCrc32(bytes.substr(kHeaderSize))) return fail("checksum mismatch");

    Reader idx(bytes.substr(kHeaderSize));
    // An index entry is 10 bytes (2 + 4 + 4). With 3 entries the topics can start no earlier than
    // byte 50, and a smaller offset is refused below.
    if (static_cast<std::size_t>(entries) * 10 > idx.left()) return fail("index beyond the file");
    const std::size_t body = kHeaderSize + static_cast<std::size_t>(entries) * 10;
    auto file = std::unique_ptr<THelpFile>(new THelpFile);
    std::map<uint32_t, std::size_t> by_offset;  // topics shared by several contexts
    // An int starting at -1 lets context 0 be the first entry; strict ascent then also rules out
    // duplicates.
    int last_context = -1;
    for (uint16_t i = 0; i < entries; ++i) {
        const uint16_t context = idx.U16();
        const uint32_t offset = idx.U32();
        const uint32_t length = idx.U32();
        if (static_cast<int>(context) <= last_context) return fail("index out of order");
        last_context = context;
        // The offset is checked before the subtraction, which would otherwise wrap around and let
        // a bad length through.
        if (offset < body || offset > bytes.size() || length > bytes.size() - offset)
            return fail("topic outside the file");
        auto known = by_offset.find(offset);
        if (known == by_offset.end()) {
            const auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
            TMemoryStream ts(at, length);
            std::unique_ptr<TObject> obj = ts.Get(AcceptTopic);
            const std::string topic_name = "topic " + std::to_string(context) + ": ";
            if (!obj) {
                if (ts.Status == stGetError) {
                    return fail(topic_name + (FindStreamType(kHelpTopicType)
                                                  ? "not a topic"
                                                  : "help file types not registered"));
                }
                // Read the topic again for the reason it was refused.
                TMemoryStream again(at, length);
                // Skips the type word, which Load does not expect.
                again.ReadU16();
                const Result<std::unique_ptr<THelpTopic>> why = THelpTopic::Load(again);
                return fail(topic_name + (why ? "unreadable" : why.error().detail));
            }
            if (ts.GetPos() != ts.GetSize()) return fail(topic_name + "bytes after the topic");
            // The size is taken before the topic is appended, so it is the new topic's position.
            // Positions stay valid while the vector grows.
            known = by_offset.emplace(offset, file->topics_.size()).first;
            file->topics_.emplace_back(static_cast<THelpTopic*>(obj.release()));
        }
        file->index_[context] = known->second;
    }
    return file;
}

// A negative size becomes an empty buffer, and the status is looked at once, after the read.
Result<std::unique_ptr<THelpFile>> THelpFile::Read(TStream& s) {
    s.Seek(0);
    const int64_t size = s.GetSize();
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(size, 0)), '\0');
    s.Read(bytes.data(), bytes.size());
    if (s.Status != stOk) return Error{0, {}, "cannot read the help file", true};
    Result<std::unique_ptr<THelpFile>> file = Parse(bytes);
    if (!file) s.Error(stReadError, 0);
    return file;
}

// Parse knows no path, so its error is rebuilt here with one; damage is marked while_reading, as a
// failed read is, while a file that could not be opened is not.
Result<std::unique_ptr<THelpFile>> THelpFile::Open(const std::string& path) {
    const Result<std::string> bytes = ReadWholeFile(path, kMaxFileSize);
    if (!bytes) {
        const Error& e = bytes.error();
        if (e.while_reading) return Error{e.err, path, "cannot read the help file", true};
        std::string why = "cannot open " + path;
        if (e.err == kErrNotRegularFile) why += ": not a regular file";
        if (e.err == EFBIG) why += ": too large for a help file";
        return Error{e.err, path, why};
    }
    Result<std::unique_ptr<THelpFile>> file = Parse(*bytes);
    if (!file) return Error{0, path, file.error().detail, true};
    return file;
}

// The reference points into this object, or to the shared missing topic, so it must not be kept
// beyond the file's life.
const THelpTopic& THelpFile::GetTopic(uint16_t context) const {
    auto it = index_.find(context);
    return it == index_.end() ? MissingHelpTopic() : *topics_[it->second];
}

const THelpTopic& MissingHelpTopic() {
    static const THelpTopic topic({std::string(), UiText(UiTextId::kNoHelp)}, {});
    return topic;
}

std::string BuildHelpFile(const std::vector<std::unique_ptr<THelpTopic>>& topics,
                          const std::vector<std::vector<uint16_t>>& contexts) {
    // The map puts the contexts in the ascending order Parse demands. A context listed for two
    // topics goes to the later one.
    std::map<uint16_t, std::size_t> index;
    for (std::size_t t = 0; t < contexts.size() && t < topics.size(); ++t)
        for (uint16_t c : contexts[t]) index[c] = t;
    RegisterHelpFile();
    std::vector<std::string> images;
    for (const auto& topic : topics) {
        TMemoryStream ms;
        ms.Put(topic.get());
        images.emplace_back(ms.Data().begin(), ms.Data().end());
    }
    std::string body;
    std::vector<uint32_t> offsets;
    // Offsets count from the start of the file, so the index size must be known first. Two
    // contexts sharing one 30-byte topic give 20 + 20 = 40: both entries say offset 40, size 30,
    // and the file is 70 bytes long.
    const std::size_t first = THelpFile::kHeaderSize + index.size() * 10;
    for (const std::string& img : images) {
        offsets.push_back(static_cast<uint32_t>(first + body.size()));
        body += img;
    }
    // Index and topics are joined before the header is written, because the header holds their
    // checksum and the total size.
    std::string after_header;
    for (const auto& [context, topic] : index) {
        PutU16(after_header, context);
        PutU32(after_header, offsets[topic]);
        PutU32(after_header, static_cast<uint32_t>(images[topic].size()));
    }
    after_header += body;
    std::string out(kMagic);
    PutU16(out, THelpFile::kVersion);
    PutU16(out, static_cast<unsigned>(index.size()));
    PutU32(out, static_cast<uint32_t>(THelpFile::kHeaderSize + after_header.size()));
    PutU32(out, HelpCrc32(after_header));
    return out + after_header;
}

}  // namespace mtw
