/*
 * Keeps an owned, ordered list of objects and moves it to and from an object stream. Insertions go
 * through AtInsert, which raises the reported limit before the vector grows, so the limit stays at
 * or above the item count, as Load demands of stored data. A slot may hold nullptr, which Store
 * writes and Load restores as type 0.
 */
#include "platform/stream/collection.h"

#include <algorithm>

namespace mtw {
namespace {

// A collection nested in another is loaded here without a filter, so the filter given to the outer
// Load covers only its direct items.
std::unique_ptr<TObject> LoadCollection(TStream& s) {
    return TCollection::Load(s);
}

}  // namespace

const TStreamRec RCollection = {TCollection::kStreamType, LoadCollection};

void RegisterObjects() {
    RegisterType(RCollection);
}

TCollection::TCollection(int aLimit, int aDelta) : delta_(aDelta) {
    SetLimit(aLimit);
}

std::unique_ptr<TCollection> TCollection::Load(TStream& s, const TypeFilter& accept) {
    const int count = s.ReadI16();
    const int limit = s.ReadI16();
    const int delta = s.ReadI16();
    if (s.Status != stOk) return nullptr;
    if (count < 0 || count > MaxCollectionSize || limit < count) {
        s.Error(stFormatError, count);
        return nullptr;
    }
    auto c = std::make_unique<TCollection>(limit, delta);
    c->items_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        uint16_t type = 0;
        std::unique_ptr<TObject> item = s.Get(accept, &type);
        if (s.Status != stOk) return nullptr;
        // Type 0 is a stored empty slot; any other missing item was refused
        // by its loader, and a collection is never kept half-loaded.
        if (!item && type != 0) return nullptr;
        c->items_.push_back(std::move(item));
    }
    return c;
}

void TCollection::Store(TStream& s) const {
    s.WriteI16(static_cast<int16_t>(Count()));
    s.WriteI16(static_cast<int16_t>(std::max(limit_, Count())));
    s.WriteI16(static_cast<int16_t>(delta_));
    for (const auto& item : items_) s.Put(item.get());
}

TObject* TCollection::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

void TCollection::Grow() {
    // With limit 10 and delta 5, the eleventh item raises the limit to 15; near the top SetLimit
    // stops it at 16380.
    if (Count() < limit_) return;
    // A collection without a growth step still grows, one item at a time.
    SetLimit(limit_ + std::max(delta_, 1));
}

bool TCollection::Insert(std::unique_ptr<TObject> item) {
    return AtInsert(Count(), std::move(item));
}

bool TCollection::AtInsert(int index, std::unique_ptr<TObject> item) {
    if (index < 0 || index > Count() || Count() >= MaxCollectionSize) return false;
    Grow();
    items_.insert(items_.begin() + index, std::move(item));
    return true;
}

std::unique_ptr<TObject> TCollection::AtDelete(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    auto it = items_.begin() + index;
    // Ownership must leave the slot first, since erase destroys what the slot still holds.
    std::unique_ptr<TObject> item = std::move(*it);
    items_.erase(it);
    return item;
}

void TCollection::FreeAll() {
    items_.clear();
}

int TCollection::IndexOf(const TObject* item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
}

void TCollection::SetLimit(int aLimit) {
    // std::clamp needs a lower bound no higher than the upper one; this holds because Load and
    // AtInsert keep the count within MaxCollectionSize.
    limit_ = std::clamp(aLimit, Count(), MaxCollectionSize);
}

}  // namespace mtw
