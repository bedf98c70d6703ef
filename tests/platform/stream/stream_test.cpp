/*
 * Checks the in-memory stream: plain values, errors that stick, blocks of text, and objects
 * rebuilt from their numbers. Reading and writing share one position, so tests that read back what
 * they wrote call Seek(0) in between. Put writes a 16-bit type number and the object's Store
 * writes its fields; Get reads the number, finds the registered loader and passes it the stream.
 * The loaders must therefore be registered before objects go through, and registering the same
 * record again is accepted.
 */
#include "platform/stream/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "platform/stream/memstream.h"
#include "test_types.h"

namespace mtw {
namespace {

using testing::RegisterTestTypes;
using testing::TBox;
using testing::TNamed;
using testing::TStray;

// Takes ints so that character literals and values above 127 can stand in one list without
// narrowing errors; each is cut to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

TEST(StreamValues, IntegersAreLittleEndianAndStringsLengthPrefixed) {
    TMemoryStream s;
    s.WriteU8(0xAB);
    s.WriteU16(0x1234);
    s.WriteU32(0x16AC7385);
    s.WriteI16(-2);
    s.WriteStr("");
    s.WriteStr("2+2=");
    EXPECT_EQ(s.Status, stOk);
    // -2 is 0xFFFE in two's complement, so it is stored as FE FF. The empty string is a lone 00,
    // its length, and "2+2=" is 04 followed by its characters.
    EXPECT_EQ(s.Data(), Bytes({0xAB, 0x34, 0x12, 0x85, 0x73, 0xAC, 0x16, 0xFE, 0xFF, 0x00, 0x04,
                               '2', '+', '2', '='}));
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0xAB);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadU32(), 0x16AC7385u);
    EXPECT_EQ(s.ReadI16(), -2);
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.ReadStr(), "2+2=");
    EXPECT_EQ(s.Status, stOk);
}

TEST(StreamValues, LongStringsAreStoredCutTo255) {
    TMemoryStream s;
    s.WriteStr(std::string(300, 'x'));
    // One length byte and 255 characters: a single byte cannot hold 300, so the last 45 characters
    // are dropped.
    EXPECT_EQ(s.Data().size(), 256u);
    EXPECT_EQ(s.Data()[0], 255);
}

TEST(StreamValues, MemoryWritesOverwriteThenExtend) {
    TMemoryStream s;
    s.Write("0123456789", 10);
    // Two of the four bytes replace '8' and '9'; the other two extend the data from 10 to 12
    // bytes.
    s.Seek(8);
    s.Write("abcd", 4);
    s.Seek(2);
    s.Write("XY", 2);
    // The position is 4 after "XY", so this replaces bytes 4 to 6 and leaves the '7'. The callback
    // fills the stream's room directly, and the position then moves on by the count.
    s.WriteFilled(3, [](char* at) { std::memcpy(at, "pqr", 3); });
    s.Seek(12);
    s.WriteFilled(3000, [](char* at) { std::memset(at, 'z', 3000); });
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetPos(), 3012);
    const std::string got(s.Data().begin(), s.Data().end());
    EXPECT_EQ(got, "01XYpqr7abcd" + std::string(3000, 'z'));
}

TEST(StreamErrors, ReadingPastTheEndIsStickyAndYieldsZeros) {
    TMemoryStream s(Bytes({0x01, 0x02, 0x03}));
    EXPECT_EQ(s.ReadU16(), 0x0201);
    EXPECT_EQ(s.ReadU16(), 0);  // one byte left: the read fails whole
    EXPECT_EQ(s.Status, stReadError);
    s.Seek(0);  // ignored while in error
    EXPECT_EQ(s.ReadU8(), 0);
    EXPECT_EQ(s.Status, stReadError);
    // The error must be cleared before the position can move, so the Seek that was ignored above
    // is repeated afterwards.
    s.Reset();
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 1);
}

TEST(StreamErrors, TheFirstErrorIsKept) {
    TMemoryStream s;
    s.Error(stPutError, 7);
    s.Error(stReadError, 9);
    EXPECT_EQ(s.Status, stPutError);
    EXPECT_EQ(s.ErrorInfo, 7);
    // A stream in error takes no more data, so a failed write cannot be followed by stray bytes.
    s.WriteU8(1);
    EXPECT_TRUE(s.Data().empty());
}

TEST(StreamErrors, StringCutShortReadsAsEmpty) {
    TMemoryStream s(Bytes({5, 'a', 'b'}));
    // The length promises five characters and two are there; the "ab" that could be read is not
    // returned.
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.Status, stReadError);
}

TEST(StreamValues, StringsReadIntoPlaceGiveTheirLength) {
    TMemoryStream s(Bytes({3, 'A', 'l', 'a', 0, 2, 'o', 'k'}));
    // ReadStrInto is given no size, so the buffer must have room for the longest string a length
    // byte can announce, 255.
    char out[255];
    std::memset(out, '-', sizeof out);
    EXPECT_EQ(s.ReadStrInto(out), 3);
    // No terminator is written: the byte after the three characters keeps its '-'. The caller has
    // to use the returned length.
    EXPECT_EQ(std::string_view(out, 4), "Ala-");
    EXPECT_EQ(s.ReadStrInto(out + 3), 0);
    EXPECT_EQ(out[3], '-');  // an empty string writes nothing
    EXPECT_EQ(s.ReadStrInto(out + 3), 2);
    EXPECT_EQ(std::string_view(out, 6), "Alaok-");
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetPos(), s.GetSize());
}

TEST(StreamErrors, StringCutShortReadIntoPlaceIsEmpty) {
    TMemoryStream s(Bytes({5, 'a', 'b'}));
    char out[255];
    EXPECT_EQ(s.ReadStrInto(out), 0);
    EXPECT_EQ(s.Status, stReadError);
    // The error sticks, so a further read also gives length 0.
    EXPECT_EQ(s.ReadStrInto(out), 0);
}

// TextRoom lends space to write into, and KeepTexts(n) claims its first n bytes, returning a
// shared pointer that keeps them alive without the stream.
TEST(StreamTexts, RoomIsGivenForEveryRequestAndKeptTextsOutliveTheStream) {
    std::vector<std::shared_ptr<const char>> kept;
    {
        // Far fewer bytes left than the texts ask room for: the room still
        // comes, whatever the stream holds.
        TMemoryStream s(Bytes({1, 2, 3}));
        for (int i = 0; i < 3; ++i) {
            char* room = s.TextRoom(1000);
            std::memset(room, 'a' + i, 1000);
            kept.push_back(s.KeepTexts(1000));
        }
        // Keeping nothing gives a null pointer, not a pointer to an empty text.
        EXPECT_EQ(s.KeepTexts(0), nullptr);
    }
    // Each text has its own letter, so rooms that overlapped or were reused would show up here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string_view(kept[i].get(), 1000), std::string(1000, 'a' + i)) << i;
}

TEST(StreamTexts, TextsOfOneStreamShareBlocksSizedByWhatIsLeft) {
    TMemoryStream s(std::vector<uint8_t>(10000, 0));
    char* first = s.TextRoom(255);
    // Only 100 of the 255 bytes lent are kept; the next room starts right behind them, at first +
    // 100, and reuses the other 155.
    s.KeepTexts(100);
    // The rest of the stream fits in the first block: no second one yet.
    EXPECT_EQ(s.TextRoom(255), first + 100);
}

class ObjectStream : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(ObjectStream, PutWritesTheTypeNumberAndGetBuildsTheRegisteredType) {
    TMemoryStream s;
    TNamed a("Ala", 7);
    s.Put(&a);
    s.Put(nullptr);
    // 30001 is 0x7531, stored as 31 75. Then come the length 3, the name and 7 in four bytes; the
    // last two zeros are the null object, which is just type number 0.
    EXPECT_EQ(s.Data(), Bytes({0x31, 0x75, 3, 'A', 'l', 'a', 7, 0, 0, 0, 0, 0}));
    s.Seek(0);
    std::unique_ptr<TObject> o = s.Get();
    auto* n = dynamic_cast<TNamed*>(o.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name, "Ala");
    EXPECT_EQ(n->value, 7u);
    // Starts at 1 so that the 0 expected below proves Get has set it.
    uint16_t type = 1;
    EXPECT_EQ(s.Get({}, &type), nullptr);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(ObjectStream, UnknownTypeNumberIsAGetError) {
    TMemoryStream s(Bytes({0x39, 0x30, 1, 2, 3}));  // 12345
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    EXPECT_EQ(s.ErrorInfo, 12345);
}

TEST_F(ObjectStream, PutOfAnUnregisteredTypeIsAPutErrorAndWritesNothing) {
    TMemoryStream s;
    TStray stray;
    s.Put(&stray);
    EXPECT_EQ(s.Status, stPutError);
    EXPECT_EQ(s.ErrorInfo, 30099);
    // The type is looked up before its number is written, so no half-written object is left
    // behind.
    EXPECT_TRUE(s.Data().empty());
}

TEST_F(ObjectStream, FilterRefusesTypesBeforeTheyAreBuilt) {
    TMemoryStream s;
    TNamed a("x", 1);
    s.Put(&a);
    s.Seek(0);
    EXPECT_EQ(s.Get([](uint16_t t) { return t == TBox::kType; }), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    EXPECT_EQ(s.ErrorInfo, TNamed::kType);
    EXPECT_EQ(s.GetPos(), 2);  // nothing after the number was read

    TMemoryStream empty(Bytes({0, 0}));
    // A null object is put to the filter too, as number 0. A caller that filters and still wants
    // nulls has to accept 0.
    EXPECT_EQ(empty.Get([](uint16_t t) { return t == TNamed::kType; }), nullptr);
    EXPECT_EQ(empty.Status, stGetError);
}

TEST_F(ObjectStream, RefusingLoaderGivesNoObjectAndLeavesTheStreamUsable) {
    TMemoryStream s;
    TNamed refused("refuse", 1), fine("ok", 2);
    s.Put(&refused);
    s.Put(&fine);
    s.Seek(0);
    // Null with stOk means the loader refused. It had read both name and value before returning
    // null, so the position is already at the next object.
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stOk);
    auto next = s.Get();
    auto* n = dynamic_cast<TNamed*>(next.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name, "ok");  // read from where the refused object ended
    EXPECT_EQ(n->value, 2u);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(ObjectStream, ObjectCutShortIsNeverHandedOut) {
    TMemoryStream full;
    TNamed a("Ala", 7);
    full.Put(&a);
    // Tries each proper prefix of the 10 bytes. At 6 the name is whole but the value is missing,
    // and the loader still builds an object from zeros; Get must discard it. At 0 the missing type
    // number must not pass for a null object.
    for (std::size_t cut = 0; cut < full.Data().size(); ++cut) {
        TMemoryStream s(std::vector<uint8_t>(full.Data().begin(), full.Data().begin() + cut));
        EXPECT_EQ(s.Get(), nullptr) << cut;
        EXPECT_EQ(s.Status, stReadError) << cut;
    }
}

TEST_F(ObjectStream, NestingIsLimitedSoDamagedDataCannotExhaustTheStack) {
    TMemoryStream s;
    // Each number opens a box whose content is the next number, so loading would recurse 100000
    // levels through TBox::Load and Get.
    for (int i = 0; i < 100000; ++i) s.WriteU16(TBox::kType);
    s.Seek(0);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError);

    // Nesting within the limit works.
    auto outer = std::make_unique<TBox>();
    TBox* at = outer.get();
    // The outer box, the kMaxGetDepth - 2 boxes added here and the TNamed inside make exactly
    // kMaxGetDepth levels. With a limit of 4 that is three boxes and one TNamed.
    for (int i = 1; i < kMaxGetDepth - 1; ++i) {
        at->inner = std::make_unique<TBox>();
        at = static_cast<TBox*>(at->inner.get());
    }
    at->inner = std::make_unique<TNamed>("deep", 1);
    TMemoryStream ok;
    ok.Put(outer.get());
    ok.Seek(0);
    EXPECT_NE(ok.Get(), nullptr);
    EXPECT_EQ(ok.Status, stOk);
}

TEST(Registry, SameRecordTwiceIsHarmlessButANumberKeepsItsFirstLoader) {
    static const TStreamRec a{31000, TNamed::Load};
    static const TStreamRec b{31000, TBox::Load};
    EXPECT_TRUE(RegisterType(a));
    EXPECT_TRUE(RegisterType(a));
    EXPECT_FALSE(RegisterType(b));
    EXPECT_EQ(FindStreamType(31000)->Load, &TNamed::Load);
    // Number 0 marks a null object in the stream, so no type may take it.
    EXPECT_FALSE(RegisterType(TStreamRec{0, TNamed::Load}));
    EXPECT_EQ(FindStreamType(31001), nullptr);
}

}  // namespace
}  // namespace mtw
