#pragma once
// The growable collection of objects. It owns its items: they go with it.
// Count is the number of items, Limit the capacity it reports (grown by Delta
// when full), and it never holds more than MaxCollectionSize items.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stream/object.h"
#include "platform/stream/registry.h"
#include "platform/stream/stream.h"

namespace mtw {

constexpr int MaxCollectionSize = 16380;

class TCollection : public TObject {
  public:
    static constexpr uint16_t kStreamType = 50;

    TCollection(int aLimit = 0, int aDelta = 0);

    // Reads Count, Limit, Delta and Count items, each by its type number; only
    // items `accept` allows. A Count outside 0..MaxCollectionSize, a Limit
    // below Count (stFormatError), or any item that fails to load refuse the
    // whole collection (nullptr; the stream is in error unless the loader of
    // an item refused its data).
    static std::unique_ptr<TCollection> Load(TStream& s, const TypeFilter& accept = {});

    uint16_t StreamType() const override { return kStreamType; }
    void Store(TStream& s) const override;

    int Count() const { return static_cast<int>(items_.size()); }
    int Limit() const { return limit_; }
    int Delta() const { return delta_; }

    // The item at `index` (0-based), nullptr outside the collection.
    TObject* At(int index) const;
    template <class T>
    T* AtAs(int index) const {
        return dynamic_cast<T*>(At(index));
    }

    // Appends; false (and the item is dropped) when the collection is full.
    bool Insert(std::unique_ptr<TObject> item);
    // Inserts before `index` (0..Count); false when full or out of range.
    bool AtInsert(int index, std::unique_ptr<TObject> item);
    // Removes the item and hands it back (nullptr outside the collection).
    std::unique_ptr<TObject> AtDelete(int index);
    void FreeAll();
    // The index of `item`, or -1.
    int IndexOf(const TObject* item) const;
    // Sets the capacity, kept within Count..MaxCollectionSize.
    void SetLimit(int aLimit);

  private:
    void Grow();

    std::vector<std::unique_ptr<TObject>> items_;
    int limit_ = 0;
    int delta_ = 0;
};

extern const TStreamRec RCollection;

// Registers the framework's own stream types (the collection).
void RegisterObjects();

}  // namespace mtw
