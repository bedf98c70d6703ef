#include "platform/base/textstore.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <stdexcept>

namespace mtw {
namespace {

std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// A mapping of whole huge pages, aligned to them, since the system gives huge
// pages only to aligned 2 MiB pieces of a mapping that asked for them.
std::shared_ptr<char> MappedBlock(std::size_t size) {
    const std::size_t len = RoundUp(size, kHugePageSize);
    const std::size_t span = len + kHugePageSize;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = RoundUp(at, kHugePageSize);
    if (aligned > at) munmap(p, aligned - at);
    if (const std::size_t tail = at + span - (aligned + len))
        munmap(reinterpret_cast<void*>(aligned + len), tail);
    char* block = reinterpret_cast<char*>(aligned);
    // Without huge pages (switched off by the system) the block still works,
    // with ordinary pages.
    madvise(block, len, MADV_HUGEPAGE);
    return std::shared_ptr<char>(block, [len](char* b) { munmap(b, len); });
}

}  // namespace

void TextStore::NewBlock(std::size_t size) {
    if (size >= kHugePageSize) {
        block_ = MappedBlock(size);
    } else {
        std::shared_ptr<char[]> b = std::make_shared_for_overwrite<char[]>(size);
        block_ = std::shared_ptr<char>(b, b.get());
    }
    size_ = size;
    used_ = 0;
}

std::shared_ptr<const char> TextStore::Keep(std::size_t used) {
    if (!Fits(used)) throw std::logic_error("texts kept beyond the room of their block");
    if (used == 0) return nullptr;
    std::shared_ptr<const char> kept(block_, block_.get() + used_);
    used_ += used;
    return kept;
}

}  // namespace mtw
