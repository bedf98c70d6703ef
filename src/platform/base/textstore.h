#pragma once
// Texts of many objects made together, such as the questions of one test
// file, placed one after another in large shared blocks instead of an
// allocation of their own each. Every object keeps a reference to its block;
// a block goes when the last object that uses it (and the store) are gone.
//
// A whole block is taken from the system at once. A large one is mapped on
// its own and asks for huge pages: filling the texts of a large test from a
// fresh heap otherwise costs one page fault per 4 KiB, and those faults were
// most of the time such a load took.

#include <cstddef>
#include <memory>

namespace mtw {

class TextStore {
  public:
    // Whether the current block has `n` free bytes in one piece.
    bool Fits(std::size_t n) const { return size_ - used_ >= n; }
    // Starts a new block of `size` bytes; the old one stays with the objects
    // that use it.
    void NewBlock(std::size_t size);
    // Where the next texts go: Fits tells how much room there is.
    char* Room() { return block_.get() + used_; }
    // Keeps the first `used` bytes at Room (no more than Fits allows) and
    // gives the reference to them that keeps their block alive; nullptr
    // when `used` is 0, so that an object without texts holds no block.
    std::shared_ptr<const char> Keep(std::size_t used);

  private:
    std::shared_ptr<char> block_;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

// From this size on a block is mapped on its own with huge pages.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

}  // namespace mtw
