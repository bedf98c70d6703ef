#include "platform/ui/helpfile.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ui/uitexts.h"

namespace mtw {
namespace {

constexpr std::string_view kMagic{"MTWHELP\x1a", 8};

// Reads little-endian fields from a byte range and remembers the first
// overrun, so that a parser can read a record and check once.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return data_.size() - pos_; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint16_t U16() {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    std::string Bytes(std::size_t n) {
        if (!Need(n)) return {};
        std::string s(data_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    bool Need(std::size_t n) {
        if (ok_ && n <= left()) return true;
        ok_ = false;
        return false;
    }
    std::string_view data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void PutU8(std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); }
void PutU16(std::string& out, unsigned v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

bool ParseTopic(std::string_view bytes, THelpTopic* topic, std::string* why) {
    Reader r(bytes);
    const uint16_t lines = r.U16();
    // Each line takes at least its length byte: a count beyond the bytes
    // present is damage, and must not make us reserve memory for it.
    if (!r.ok() || lines > r.left()) {
        *why = "line count beyond the topic";
        return false;
    }
    topic->lines.reserve(lines);
    for (uint16_t i = 0; i < lines; ++i) {
        const uint8_t len = r.U8();
        topic->lines.push_back(r.Bytes(len));
        if (!r.ok()) {
            *why = "line beyond the topic";
            return false;
        }
    }
    const uint16_t refs = r.U16();
    if (!r.ok() || static_cast<std::size_t>(refs) * 6 > r.left()) {
        *why = "cross references beyond the topic";
        return false;
    }
    for (uint16_t i = 0; i < refs; ++i) {
        THelpCrossRef ref;
        ref.line = r.U16();
        ref.column = r.U8();
        ref.length = r.U8();
        ref.target = r.U16();
        if (ref.line >= topic->lines.size() || ref.length == 0 ||
            ref.column + ref.length > topic->lines[ref.line].size()) {
            *why = "cross reference outside its text";
            return false;
        }
        if (!topic->refs.empty()) {
            const THelpCrossRef& prev = topic->refs.back();
            if (ref.line < prev.line ||
                (ref.line == prev.line && ref.column < prev.column + prev.length)) {
                *why = "cross references out of order";
                return false;
            }
        }
        topic->refs.push_back(ref);
    }
    if (r.left() != 0) {
        *why = "bytes after the topic";
        return false;
    }
    return true;
}

}  // namespace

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

std::unique_ptr<THelpFile> THelpFile::Parse(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<THelpFile> {
        if (error) *error = "damaged help file: " + why;
        return nullptr;
    };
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
    if (static_cast<std::size_t>(entries) * 10 > idx.left()) return fail("index beyond the file");
    const std::size_t body = kHeaderSize + static_cast<std::size_t>(entries) * 10;
    auto file = std::unique_ptr<THelpFile>(new THelpFile);
    std::map<uint32_t, std::size_t> by_offset;  // topics shared by several contexts
    int last_context = -1;
    for (uint16_t i = 0; i < entries; ++i) {
        const uint16_t context = idx.U16();
        const uint32_t offset = idx.U32();
        const uint32_t length = idx.U32();
        if (static_cast<int>(context) <= last_context) return fail("index out of order");
        last_context = context;
        if (offset < body || offset > bytes.size() || length > bytes.size() - offset)
            return fail("topic outside the file");
        auto known = by_offset.find(offset);
        if (known == by_offset.end()) {
            THelpTopic topic;
            std::string why;
            if (!ParseTopic(bytes.substr(offset, length), &topic, &why))
                return fail("topic " + std::to_string(context) + ": " + why);
            known = by_offset.emplace(offset, file->topics_.size()).first;
            file->topics_.push_back(std::move(topic));
        }
        file->index_[context] = known->second;
    }
    return file;
}

std::unique_ptr<THelpFile> THelpFile::Open(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return nullptr;
    }
    return Parse(data.str(), error);
}

const THelpTopic& THelpFile::GetTopic(uint16_t context) const {
    auto it = index_.find(context);
    return it == index_.end() ? MissingHelpTopic() : topics_[it->second];
}

const THelpTopic& MissingHelpTopic() {
    static const THelpTopic topic{{std::string(), UiText(UiTextId::kNoHelp)}, {}};
    return topic;
}

std::string BuildHelpFile(const std::vector<THelpTopic>& topics,
                          const std::vector<std::vector<uint16_t>>& contexts) {
    std::map<uint16_t, std::size_t> index;
    for (std::size_t t = 0; t < contexts.size() && t < topics.size(); ++t)
        for (uint16_t c : contexts[t]) index[c] = t;
    std::vector<std::string> images;
    for (const THelpTopic& topic : topics) {
        std::string img;
        PutU16(img, static_cast<unsigned>(topic.lines.size()));
        for (const std::string& line : topic.lines) {
            PutU8(img, static_cast<unsigned>(line.size()));
            img += line;
        }
        PutU16(img, static_cast<unsigned>(topic.refs.size()));
        for (const THelpCrossRef& r : topic.refs) {
            PutU16(img, r.line);
            PutU8(img, r.column);
            PutU8(img, r.length);
            PutU16(img, r.target);
        }
        images.push_back(std::move(img));
    }
    std::string body;
    std::vector<uint32_t> offsets;
    const std::size_t first = THelpFile::kHeaderSize + index.size() * 10;
    for (const std::string& img : images) {
        offsets.push_back(static_cast<uint32_t>(first + body.size()));
        body += img;
    }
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
