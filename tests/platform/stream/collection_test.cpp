/*
 * Exercises a growing list of owned objects, first in memory and then through a stream. The stored
 * form is a 16-bit type number, the count, the limit and the delta, followed by the items. Loading
 * either gives back a complete collection or nothing: one bad count or one refused item loses the
 * whole. Put and Get carry the type number and find the loader by it, so the fixture registers the
 * types before each test.
 */
#include "platform/stream/collection.h"

#include <gtest/gtest.h>

#include "platform/stream/memstream.h"
#include "test_types.h"

namespace mtw {
namespace {

using testing::RegisterTestTypes;
using testing::TNamed;

class Collection : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestTypes(); }

    static std::unique_ptr<TObject> Named(const std::string& n, uint32_t v = 0) {
        return std::make_unique<TNamed>(n, v);
    }

    // A stored collection with the given header and `items` named items.
    static TMemoryStream Stored(int16_t count, int16_t limit, int16_t delta, int items) {
        TMemoryStream s;
        s.WriteU16(TCollection::kStreamType);
        s.WriteI16(count);
        s.WriteI16(limit);
        s.WriteI16(delta);
        for (int i = 0; i < items; ++i) {
            TNamed n("q" + std::to_string(i), static_cast<uint32_t>(i));
            s.Put(&n);
        }
        s.Seek(0);
        return s;
    }
};

TEST_F(Collection, InsertGrowsTheLimitByDelta) {
    TCollection c(5, 5);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(c.Insert(Named("x")));
    EXPECT_EQ(c.Count(), 6);
    // The sixth item does not fit in 5, so the limit goes up once by the delta, to 10.
    EXPECT_EQ(c.Limit(), 10);
    TCollection zero(0, 0);
    EXPECT_TRUE(zero.Insert(Named("a")));  // no growth step: grows by one
    EXPECT_TRUE(zero.Insert(Named("b")));
    EXPECT_EQ(zero.Limit(), 2);
}

TEST_F(Collection, ItemsKeepTheirOrderThroughInsertAndDelete) {
    TCollection c(5, 5);
    c.Insert(Named("b"));
    c.AtInsert(0, Named("a"));
    c.Insert(Named("c"));
    // With three items, index 5 would leave a gap, so the insert is refused and the count stays at
    // 3.
    EXPECT_FALSE(c.AtInsert(5, Named("z")));
    EXPECT_FALSE(c.AtInsert(-1, Named("z")));
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.AtAs<TNamed>(0)->name, "a");
    EXPECT_EQ(c.AtAs<TNamed>(2)->name, "c");
    TObject* b = c.At(1);
    EXPECT_EQ(c.IndexOf(b), 1);
    // At only lends the object, while AtDelete hands over ownership. taken keeps the object alive,
    // so b can still be compared and searched for below.
    std::unique_ptr<TObject> taken = c.AtDelete(1);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(c.IndexOf(b), -1);
    EXPECT_EQ(c.AtAs<TNamed>(1)->name, "c");
    EXPECT_EQ(c.At(2), nullptr);
    EXPECT_EQ(c.At(-1), nullptr);
    EXPECT_EQ(c.AtDelete(7), nullptr);
    c.FreeAll();
    EXPECT_EQ(c.Count(), 0);
}

TEST_F(Collection, HoldsAtMost16380Items) {
    TCollection c(10, 1000);
    // Empty slots count as items. The limit climbs from 10 in steps of 1000 to 16010, and the next
    // step is cut from 17010 to 16380.
    for (int i = 0; i < MaxCollectionSize; ++i) ASSERT_TRUE(c.Insert(nullptr));
    EXPECT_EQ(c.Limit(), MaxCollectionSize);
    EXPECT_FALSE(c.Insert(Named("one too many")));
    EXPECT_FALSE(c.AtInsert(0, Named("one too many")));
    EXPECT_EQ(c.Count(), MaxCollectionSize);
    c.SetLimit(100000);
    EXPECT_EQ(c.Limit(), MaxCollectionSize);
}

TEST_F(Collection, StoresCountLimitDeltaThenItemsAndLoadsThemBack) {
    TCollection c(5, 5);
    c.Insert(Named("Ala", 1));
    c.Insert(nullptr);
    c.Insert(Named("Ola", 2));
    TMemoryStream s;
    s.Put(&c);
    const std::vector<uint8_t>& d = s.Data();
    ASSERT_GE(d.size(), 8u);
    // Low byte first: type 50, count 3, limit 5, delta 5.
    EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + 8),
              (std::vector<uint8_t>{50, 0, 3, 0, 5, 0, 5, 0}));
    s.Seek(0);
    auto loaded = s.Get();
    auto* back = dynamic_cast<TCollection*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count(), 3);
    EXPECT_EQ(back->Limit(), 5);
    EXPECT_EQ(back->Delta(), 5);
    EXPECT_EQ(back->AtAs<TNamed>(0)->name, "Ala");
    EXPECT_EQ(back->At(1), nullptr);
    EXPECT_EQ(back->AtAs<TNamed>(2)->value, 2u);
    // Loading must use up exactly the bytes that were stored, or whatever follows in a stream
    // would be read from the wrong place.
    EXPECT_EQ(s.GetPos(), s.GetSize());
}

// One header that contradicts itself, the maximum or the items behind it. In CountBeyondMaximum
// all 16381 items are really there, so the count alone is at fault; in CountBeyondItems the fourth
// item is looked for past the end of the stream.
struct DamagedHeader {
    const char* label;
    int16_t count, limit;
    int items;  // items actually stored after the header
};

class DamagedCollection : public Collection, public ::testing::WithParamInterface<DamagedHeader> {};

TEST_P(DamagedCollection, IsRefusedWhole) {
    const auto& p = GetParam();
    TMemoryStream s = Stored(p.count, p.limit, 5, p.items);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_NE(s.Status, stOk);
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedCollection,
                         ::testing::Values(DamagedHeader{"LimitBelowCount", 3, 2, 3},
                                           DamagedHeader{"NegativeCount", -1, 5, 1},
                                           DamagedHeader{"CountBeyondMaximum", 16381, 16381, 16381},
                                           DamagedHeader{"CountBeyondItems", 4, 5, 3}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

TEST_F(Collection, LimitAboveTheMaximumIsHeldAtTheMaximum) {
    TMemoryStream s = Stored(1, 30000, 5, 1);
    auto c = s.Get();
    ASSERT_NE(c, nullptr);
    // A limit that is too high is only lowered, while a count that is too high refuses the
    // collection: the limit is room to grow, and no item is lost by cutting it.
    EXPECT_EQ(static_cast<TCollection*>(c.get())->Limit(), MaxCollectionSize);
}

TEST_F(Collection, AnItemItsLoaderRefusesRefusesTheCollection) {
    TMemoryStream s;
    TCollection c(5, 5);
    c.Insert(Named("fine"));
    c.Insert(Named("refuse"));
    s.Put(&c);
    s.Seek(0);
    EXPECT_EQ(s.Get(), nullptr);
}

TEST_F(Collection, ItemFilterRefusesForeignItemsAndEmptySlots) {
    auto only_named = [](uint16_t t) { return t == TNamed::kType; };
    TCollection nested(5, 5);
    nested.Insert(std::make_unique<TCollection>(1, 1));
    TMemoryStream s;
    // Store and Load are called directly, because the filter is an argument of Load.
    nested.Store(s);
    s.Seek(0);
    EXPECT_EQ(TCollection::Load(s, only_named), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    // ErrorInfo carries the type number that the filter turned away.
    EXPECT_EQ(s.ErrorInfo, TCollection::kStreamType);

    TCollection holes(5, 5);
    // An empty slot has no type for the filter to accept, so with a filter it is refused, although
    // the same slot loads well without one.
    holes.Insert(nullptr);
    TMemoryStream h;
    holes.Store(h);
    h.Seek(0);
    EXPECT_EQ(TCollection::Load(h, only_named), nullptr);
    EXPECT_EQ(h.Status, stGetError);
}

}  // namespace
}  // namespace mtw
