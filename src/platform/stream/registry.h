#pragma once
// Stream types by number: the object stream builds an object from the number
// it reads by calling the loader registered for it.

#include <cstdint>
#include <memory>

#include "platform/stream/object.h"

namespace mtw {

// Builds an object from the stream after its type number; nullptr when the
// object cannot be built (the stream's status tells whether it was a read
// error or the loader refused the data).
using StreamLoader = std::unique_ptr<TObject> (*)(TStream& s);

struct TStreamRec {
    uint16_t ObjType;
    StreamLoader Load;
};

// Registers `rec`. Registering the same record again does nothing; false when
// the number is 0 or already names another loader (the first stays).
bool RegisterType(const TStreamRec& rec);

// The record of a type number, or nullptr.
const TStreamRec* FindStreamType(uint16_t type);

}  // namespace mtw
