/*
 * Tests help from its text source to the topics a viewer gets. CompileHelpSource turns source into
 * a binary image or a list of errors, and THelpFile reads that image from a string or a stream and
 * finds topics by context number. One shared source feeds the good cases, and the damage tests
 * alter copies of its compiled image. Topics are stored as stream objects, so their type has to be
 * registered before an image is made or read.
 */
#include "platform/ui/helpfile.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "platform/stream/memstream.h"
#include "platform/stream/stream.h"
#include "platform/ui/helpsource.h"

namespace mtw {
namespace {

// Help files hold their topics as stream objects of a registered type.
const bool kRegistered = (RegisterHelpFile(), true);

// Covers the syntax in a small space: a leading comment, a topic with two contexts, references by
// name and by number, doubled braces, a CR LF line end and empty lines before the next topic. The
// reference to hcSave points forward, so targets can only be resolved once the whole source has
// been read.
const char kSource[] =
    "; help for the gallery\n"
    ".topic 21 hcOpen\n"
    "Otwieranie pliku\n"
    "\n"
    "Zobacz też {zapis:hcSave} i {nowy test:22}.\n"
    "{{nawiasy}} zostają.\n"
    "\n"
    "\n"
    ".topic 22, 24 hcNew\n"
    "Nowy test: {otwieranie:21}\r\n"
    ".topic 23 hcSave\n"
    "Zapis\n";

std::string Compile(const std::string& source) {
    std::string image;
    std::vector<std::string> errors;
    // EXPECT is used because ASSERT can't be used in a function that returns a value. The first
    // error is printed only if there is one.
    EXPECT_TRUE(CompileHelpSource(source, &image, &errors)) << (errors.empty() ? "" : errors[0]);
    return image;
}

std::vector<std::string> CompileErrors(const std::string& source) {
    std::string image;
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileHelpSource(source, &image, &errors));
    // A failed compile must leave no partial image that a caller could write out.
    EXPECT_TRUE(image.empty());
    return errors;
}

TEST(HelpFile, CompiledTopicsAreFoundByContext) {
    auto parsed = THelpFile::Parse(Compile(kSource));
    ASSERT_TRUE(parsed.ok()) << parsed.error().detail;
    const std::unique_ptr<THelpFile>& file = *parsed;
    EXPECT_EQ(file->TopicCount(), 3u);
    const THelpTopic& open = file->GetTopic(21);
    ASSERT_EQ(open.lines.size(), 4u);  // the trailing empty lines are dropped
    EXPECT_EQ(open.lines[0], "Otwieranie pliku");
    EXPECT_EQ(open.lines[1], "");
    // Of a reference only its text stays in the line; the braces and the target move to refs.
    EXPECT_EQ(open.lines[2], MZ("Zobacz też zapis i nowy test."));
    EXPECT_EQ(open.lines[3], MZ("{nawiasy} zostają."));
    ASSERT_EQ(open.refs.size(), 2u);
    // Columns count Mazovia bytes: "Zobacz też " is 11 of them.
    EXPECT_EQ(open.refs[0].line, 2);
    EXPECT_EQ(open.refs[0].column, 11);
    EXPECT_EQ(open.refs[0].length, 5);
    EXPECT_EQ(open.refs[0].target, 23);
    // 11 for the start, 5 for "zapis" and 3 for " i " make 19, so columns are counted in the shown
    // text and not in the source.
    EXPECT_EQ(open.refs[1].column, 19);
    EXPECT_EQ(open.refs[1].length, 9);
    EXPECT_EQ(open.refs[1].target, 22);
    // One topic serves both of its contexts.
    EXPECT_EQ(&file->GetTopic(22), &file->GetTopic(24));
    // The source line ends in CR LF, and the CR must not become part of the text.
    EXPECT_EQ(file->GetTopic(22).lines[0], "Nowy test: otwieranie");
}

TEST(HelpFile, ContextWithoutTopicShowsTheMissingText) {
    auto parsed = THelpFile::Parse(Compile(kSource));
    ASSERT_TRUE(parsed.ok());
    const std::unique_ptr<THelpFile>& file = *parsed;
    EXPECT_FALSE(file->HasTopic(99));
    // An unknown context still yields a topic to show, so callers need no special case; HasTopic
    // is the way to tell the difference.
    const THelpTopic& t = file->GetTopic(99);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0], "");
    EXPECT_EQ(t.lines[1], MZ(" Nie przewidziano pomocy dla tej opcji."));
    EXPECT_TRUE(t.refs.empty());
}

TEST(HelpFile, ReadFromAStreamLeavesItsStatusToCheck) {
    const std::string image = Compile(kSource);
    // The image is binary and may hold zero bytes, so its size is passed along instead of being
    // found from a terminator.
    TMemoryStream good(reinterpret_cast<const uint8_t*>(image.data()), image.size());
    const auto read = THelpFile::Read(good);
    ASSERT_TRUE(read.ok());
    EXPECT_NE(*read, nullptr);
    EXPECT_EQ(good.Status, stOk);
    // A damaged file shows as a failed read, so the check of the stream's
    // status that guards opening it catches damage too.
    TMemoryStream bad(reinterpret_cast<const uint8_t*>(image.data()), image.size() - 1);
    const auto damaged = THelpFile::Read(bad);
    ASSERT_FALSE(damaged.ok());
    // The fault is reported twice, in the result and in the stream's status, so code that looks at
    // only one of them still notices. For damage only the detail is filled in; err and path stay
    // empty.
    EXPECT_EQ(bad.Status, stReadError);
    EXPECT_EQ(damaged.error().detail, "damaged help file: truncated or extended");
    EXPECT_EQ(damaged.error().err, 0);
    EXPECT_EQ(damaged.error().path, "");
}

TEST(HelpCompiler, ReportsEveryFaultWithItsLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Contexts are stored in 16 bits, so 70000 is past the largest, 65535. The \xC3 byte opens a
    // two-byte sequence that the line end cuts short. A missing colon and an unclosed brace give
    // the same message.
    const Case cases[] = {
        {"stray\n.topic 1\nx\n", "line 1: text before the first .topic"},
        {".topic 1\n.topic 1\n", "line 2: context 1 already has a topic (line 1)"},
        {".topic\nx\n", "line 1: .topic without a help context"},
        {".topic 70000\n", "line 1: bad context or name \"70000\""},
        {".topic 1\n{x:2}\n", "line 2: cross reference to context 2 without a topic"},
        {".topic 1\n{x:nowhere}\n", "line 2: cross reference to unknown topic \"nowhere\""},
        {".topic 1\n{x}\n", "line 2: a cross reference is written {text:topic}"},
        {".topic 1\nopen { brace\n", "line 2: a cross reference is written {text:topic}"},
        {".topic 1\nshut } brace\n", "line 2: unmatched }"},
        {".topic 1\neuro €\n", "line 2: character without a Mazovia code"},
        {".topic 1\nbad \xC3\n", "line 2: malformed UTF-8"},
        {".topic 1 a\n.topic 2 a\n", "line 2: topic name a used twice"},
        {"; nothing\n", "line 1: the source holds no topic"},
    };
    for (const Case& c : cases) {
        auto errors = CompileErrors(c.source);
        // Only the first error is compared, since one fault may lead to others. The assertion
        // guards the access to errors[0].
        ASSERT_FALSE(errors.empty()) << c.source;
        EXPECT_EQ(errors[0], c.error) << c.source;
    }
    // 256 ASCII characters are 256 bytes in Mazovia too, one more than a line may have. Here the
    // count is checked as well: one long line gives one error.
    auto errors = CompileErrors(".topic 1\n" + std::string(256, 'x') + "\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 2: line longer than 255 characters");
}

TEST(HelpCompiler, LineOfExactly255BytesIsKept) {
    // 254 ASCII bytes and one Polish letter: 256 bytes of UTF-8, 255 of Mazovia.
    const std::string line = std::string(254, 'x') + "ą";
    auto parsed = THelpFile::Parse(Compile(".topic 5\n" + line + "\n"));
    ASSERT_TRUE(parsed.ok());
    const std::unique_ptr<THelpFile>& file = *parsed;
    // The limit applies after conversion; counted in UTF-8 this line would be refused.
    EXPECT_EQ(file->GetTopic(5).lines[0].size(), 255u);
}

// Damage of every kind is refused with a reason, never half read.
class DamagedHelpFile : public ::testing::Test {
  protected:
    // Tests change copies and leave image_ whole, so offsets can still be read from it after a
    // copy has been altered.
    void SetUp() override { image_ = Compile(kSource); }

    void ExpectRefused(const std::string& bytes, const std::string& reason) {
        const auto file = THelpFile::Parse(bytes);
        ASSERT_FALSE(file.ok());
        // Looks for the reason anywhere in the detail, so a test may give just the part that
        // matters.
        EXPECT_NE(file.error().detail.find(reason), std::string::npos) << file.error().detail;
    }

    // Re-seals an image whose body was changed, so that only the structure
    // checks stand between it and the viewer.
    static std::string Reseal(std::string img) {
        // The checksum covers everything behind the header and is stored at offset 16, low byte
        // first: 0x12345678 becomes 78 56 34 12. Header fields are outside it.
        const uint32_t crc = HelpCrc32(std::string_view(img).substr(THelpFile::kHeaderSize));
        for (int i = 0; i < 4; ++i) img[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        return img;
    }
    // Low byte first, as in the file. v has to fit 16 bits, because the upper part is not masked.
    static void Put16(std::string& img, std::size_t at, unsigned v) {
        img[at] = static_cast<char>(v & 0xFF);
        img[at + 1] = static_cast<char>(v >> 8);
    }
    static void Put32(std::string& img, std::size_t at, uint32_t v) {
        Put16(img, at, v & 0xFFFF);
        Put16(img, at + 2, v >> 16);
    }
    static uint32_t Get32(const std::string& img, std::size_t at) {
        uint32_t v = 0;
        // Starts at the highest byte so that each shift makes room for the next lower one. Without
        // the cast to uint8_t, a byte of 0x80 or more could be negative as a char and set all the
        // upper bits.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(img[at + i]);
        return v;
    }
    // The index entry i starts here.
    static std::size_t Entry(int i) { return THelpFile::kHeaderSize + 10 * i; }

    std::string image_;
};

TEST_F(DamagedHelpFile, EveryTruncationIsRefused) {
    // Starts with the empty string and stops one byte short of the whole image, so cuts inside the
    // header, the index and the topics are all tried.
    for (std::size_t n = 0; n < image_.size(); ++n) {
        const auto file = THelpFile::Parse(image_.substr(0, n));
        ASSERT_FALSE(file.ok()) << n;
        // rfind with position 0 can only match at the start, so this checks the prefix.
        EXPECT_EQ(file.error().detail.rfind("damaged help file: ", 0), 0u);
    }
}

TEST_F(DamagedHelpFile, EveryFlippedByteIsRefused) {
    for (std::size_t i = 0; i < image_.size(); ++i) {
        std::string bad = image_;
        // One bit changes in a fresh copy each time, so no other damage can be the cause of the
        // refusal. The loop includes the header and the stored checksum itself.
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_FALSE(THelpFile::Parse(bad).ok()) << i;
    }
}

TEST_F(DamagedHelpFile, HeaderFaultsNameTheirCause) {
    ExpectRefused("not a help file at all", "not a help file");
    std::string v = image_;
    // The version is a 16-bit number at offset 8. The checksum does not cover the header, so no
    // Reseal is needed to get as far as this message.
    Put16(v, 8, 2);
    ExpectRefused(v, "unknown version 2");
    // The extra byte would also upset the checksum, so this message shows that the length is
    // compared first.
    ExpectRefused(image_ + "x", "truncated or extended");
    std::string c = image_;
    // Changing the last byte keeps the length right, which leaves the checksum as the check that
    // fails.
    c.back() ^= 1;
    ExpectRefused(c, "checksum mismatch");
}

TEST_F(DamagedHelpFile, StructureIsCheckedBehindAGoodChecksum) {
    // Index entries: 21, 22, 23, 24 (22 and 24 share a topic).
    std::string order = image_;
    // Entry 1 now repeats the 21 of entry 0. Contexts have to rise strictly, so equal neighbours
    // are refused as well.
    Put16(order, Entry(1), 21);
    ExpectRefused(Reseal(order), "index out of order");

    std::string outside = image_;
    // An index entry is 10 bytes: the context, then the topic's offset at +2 and its length at +6.
    // With the offset two bytes before the end, the unchanged length runs past the file.
    Put32(outside, Entry(0) + 2, static_cast<uint32_t>(image_.size()) - 2);
    ExpectRefused(Reseal(outside), "topic outside the file");

    std::string into_index = image_;
    // This offset lies inside the file but at the start of the index, so a check against the
    // file's size alone would let it through.
    Put32(into_index, Entry(0) + 2, THelpFile::kHeaderSize);
    ExpectRefused(Reseal(into_index), "topic outside the file");

    // A topic starts with its stream type number, then its line count.
    std::string type = image_;
    Put16(type, Get32(image_, Entry(0) + 2), kHelpTopicType + 1);
    ExpectRefused(Reseal(type), "topic 21: not a topic");

    std::string lines = image_;
    // A count of 65535 is more than the topic's bytes could hold, so it has to be refused before
    // lines are read or room is made for them.
    Put16(lines, Get32(image_, Entry(0) + 2) + 2, 0xFFFF);
    ExpectRefused(Reseal(lines), "topic 21: line count beyond the topic");

    std::string shorter = image_;
    // One byte less cuts into the topic's last item. Only the start of the message is compared,
    // which still shows that the right topic is named.
    Put32(shorter, Entry(0) + 6, Get32(image_, Entry(0) + 6) - 1);
    ExpectRefused(Reseal(shorter), "topic 21:");

    // The first cross reference of topic 21 sits 6 bytes before its end:
    // point it past the end of its line.
    std::string ref = image_;
    const std::size_t end = Get32(image_, Entry(0) + 2) + Get32(image_, Entry(0) + 6);
    // Topic 21 ends with its two references, which take up the last 12 bytes, so this alters the
    // first of them. Its line is 29 bytes long, so 200 puts the reference well outside the text.
    ref[end - 12 + 3] = static_cast<char>(200);
    ExpectRefused(Reseal(ref), "cross reference outside its text");
}

}  // namespace
}  // namespace mtw
