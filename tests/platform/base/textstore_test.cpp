/*
 * Puts short and very large texts into a store that packs them one after another in blocks, and
 * checks what stays valid when the store is gone. The order is fixed: make sure the text fits,
 * copy it to Room, then call Keep with its length, which returns a shared pointer to it. The texts
 * share ownership of their block, so a block lives as long as one of its texts is held.
 */
#include "platform/base/textstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mtw {
namespace {

// A text over 64 bytes needs a block that the caller has made large enough beforehand.
std::shared_ptr<const char> Put(TextStore& store, std::string_view text) {
    if (!store.Fits(text.size())) store.NewBlock(64);
    std::memcpy(store.Room(), text.data(), text.size());
    return store.Keep(text.size());
}

std::string_view View(const std::shared_ptr<const char>& p, std::size_t n) {
    return {p.get(), n};
}

TEST(TextStore, AnEmptyStoreHasNoRoom) {
    TextStore store;
    EXPECT_TRUE(store.Fits(0));
    EXPECT_FALSE(store.Fits(1));
}

TEST(TextStore, KeptTextsFollowOneAnotherInTheirBlock) {
    TextStore store;
    store.NewBlock(16);
    EXPECT_TRUE(store.Fits(16));
    EXPECT_FALSE(store.Fits(17));
    auto a = Put(store, "Ala");
    auto b = Put(store, "kot");
    EXPECT_EQ(b.get(), a.get() + 3);
    EXPECT_TRUE(store.Fits(10));
    EXPECT_FALSE(store.Fits(11));
    EXPECT_EQ(View(a, 3), "Ala");
    EXPECT_EQ(View(b, 3), "kot");
}

TEST(TextStore, NothingKeptHoldsNoBlockAndTakesNoRoom) {
    TextStore store;
    store.NewBlock(4);
    // A length of zero gives a null pointer, so an empty text doesn't keep a block alive.
    EXPECT_EQ(store.Keep(0), nullptr);
    EXPECT_TRUE(store.Fits(4));
}

TEST(TextStore, KeepingMoreThanTheRoomIsRefused) {
    TextStore store;
    store.NewBlock(4);
    EXPECT_THROW(store.Keep(5), std::logic_error);
    EXPECT_TRUE(store.Fits(4));
}

TEST(TextStore, TextsOutliveTheStoreAndItsLaterBlocks) {
    std::vector<std::shared_ptr<const char>> kept;
    {
        TextStore store;
        // Six texts of 10 bytes fit in 64, so the 40 texts spread over seven blocks.
        for (int i = 0; i < 40; ++i) kept.push_back(Put(store, std::string(10, 'a' + i % 26)));
    }
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(View(kept[i], 10), std::string(10, 'a' + i % 26)) << i;
    // The first block goes with its last text; the others keep theirs.
    kept.erase(kept.begin(), kept.begin() + 6);
    for (int i = 6; i < 40; ++i)
        EXPECT_EQ(View(kept[i - 6], 10), std::string(10, 'a' + i % 26)) << i;
}

TEST(TextStore, ALargeBlockHoldsTextsOverItsWholeSize) {
    // Not a multiple of the huge page, so the last page is only partly used.
    const std::size_t size = 2 * kHugePageSize + 12345;
    std::shared_ptr<const char> first, last;
    {
        TextStore store;
        store.NewBlock(size);
        ASSERT_TRUE(store.Fits(size));
        // Leaves three bytes, which "end" then fills exactly.
        std::memset(store.Room(), 'x', size - 3);
        first = store.Keep(size - 3);
        last = Put(store, "end");
        EXPECT_FALSE(store.Fits(1));
    }
    EXPECT_EQ(last.get(), first.get() + size - 3);
    EXPECT_EQ(View(last, 3), "end");
    EXPECT_EQ(View(first, size - 3), std::string(size - 3, 'x'));
}

}  // namespace
}  // namespace mtw
