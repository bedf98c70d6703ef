#pragma once
// Help files: topics keyed by help-context numbers, each a list of Mazovia
// lines with cross references to other topics. The file is written by the
// helpc tool from a text source.
//
// Layout (integers little-endian):
//   header   "MTWHELP" 1Ah, u16 version (1), u16 index entries,
//            u32 file size, u32 CRC-32 of every byte after the header
//   index    per entry: u16 context, u32 topic offset, u32 topic size;
//            contexts strictly ascending; entries may share a topic
//   topic    a stream object of type kHelpTopicType (RegisterHelpFile):
//            u16 type, u16 lines, per line u8 length and the bytes;
//            u16 cross references, per one u16 line, u8 column, u8 length,
//            u16 target context
// A file that breaks any rule of this layout is refused whole.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/stream/object.h"
#include "platform/stream/registry.h"

namespace mtw {

class TStream;

constexpr uint16_t kHelpTopicType = 10000;

struct THelpCrossRef {
    uint16_t line = 0;    // 0-based line of the topic
    uint8_t column = 0;   // 0-based byte offset in that line
    uint8_t length = 0;   // bytes of the marked text
    uint16_t target = 0;  // help context of the topic it leads to
};

class THelpTopic : public TObject {
  public:
    THelpTopic() = default;
    THelpTopic(std::vector<std::string> topic_lines, std::vector<THelpCrossRef> cross_refs)
        : lines(std::move(topic_lines)), refs(std::move(cross_refs)) {}

    uint16_t StreamType() const override { return kHelpTopicType; }
    void Store(TStream& s) const override;
    // Reads a topic; when its data breaks the layout, an error whose detail
    // says how (English, as THelpFile::Parse's), with no errno value and no
    // file: the stream's status tells a failed read.
    static Result<std::unique_ptr<THelpTopic>> Load(TStream& s);

    std::vector<std::string> lines;   // Mazovia, at most 255 bytes each
    std::vector<THelpCrossRef> refs;  // in reading order (line, then column)
};

class THelpFile {
  public:
    static constexpr uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 20;
    // Help files are read whole; a larger file is refused unread. The
    // system's help is a few hundred kilobytes at most.
    static constexpr uint64_t kMaxFileSize = 16u << 20;

    // Reads and checks a whole help file image. A damaged one is an error
    // whose detail says why ("damaged help file: ...", English, for the log
    // and the developer), with no errno value and no file.
    static Result<std::unique_ptr<THelpFile>> Parse(std::string_view bytes);

    // Reads the file at `path` whole; when it cannot be read or is damaged,
    // an error whose detail says why (English, as Parse's).
    static Result<std::unique_ptr<THelpFile>> Open(const std::string& path);

    // Reads the whole of `s` from its start. A damaged file leaves the
    // stream in error (stReadError), as a failed read would; the error is
    // Parse's, or "cannot read the help file" (while_reading) when the
    // stream failed.
    static Result<std::unique_ptr<THelpFile>> Read(TStream& s);

    bool HasTopic(uint16_t context) const { return index_.count(context) != 0; }

    // The topic of `context`, or the viewer's missing-topic text: an empty line,
    // then " Nie przewidziano pomocy dla tej opcji.".
    const THelpTopic& GetTopic(uint16_t context) const;

    std::size_t TopicCount() const { return topics_.size(); }

  private:
    THelpFile() = default;
    std::vector<std::unique_ptr<THelpTopic>> topics_;
    std::map<uint16_t, std::size_t> index_;  // context -> topic
};

// The topic shown for a context the file has no topic for.
const THelpTopic& MissingHelpTopic();

// Writes a help file image from topics already checked (used by the compiler).
// `contexts[i]` lists the help contexts of `topics[i]`.
std::string BuildHelpFile(const std::vector<std::unique_ptr<THelpTopic>>& topics,
                          const std::vector<std::vector<uint16_t>>& contexts);

// CRC-32 (the common polynomial EDB88320h) of `data`.
uint32_t HelpCrc32(std::string_view data);

// Registers the help topic's stream type; help files cannot be read before.
// Calling it again does nothing.
void RegisterHelpFile();
extern const TStreamRec RHelpTopic;

}  // namespace mtw
