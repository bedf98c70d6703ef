#pragma once
// The base of every object that lives in collections and travels through
// object streams. A streamable type names its stream type number and writes
// its own fields; reading goes through the loader registered for the number.

#include <cstdint>

namespace mtw {

class TStream;

class TObject {
  public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // The number Put writes before the object's fields; 0 for a type that is
    // never stored.
    virtual uint16_t StreamType() const { return 0; }
    // Writes the object's fields, exactly what its loader reads.
    virtual void Store(TStream&) const {}
};

}  // namespace mtw
