/*
 * Holds the stream type records in one map that RegisterType fills and FindStreamType searches;
 * returned pointers stay valid because nothing here removes entries.
 */
#include "platform/stream/registry.h"

#include <map>

namespace mtw {
namespace {

std::map<uint16_t, TStreamRec>& Types() {
    // Built on first use, so registering during static initialization works too.
    static std::map<uint16_t, TStreamRec> types;
    return types;
}

}  // namespace

bool RegisterType(const TStreamRec& rec) {
    if (rec.ObjType == 0 || !rec.Load) return false;
    auto [it, inserted] = Types().emplace(rec.ObjType, rec);
    return inserted || it->second.Load == rec.Load;
}

const TStreamRec* FindStreamType(uint16_t type) {
    auto it = Types().find(type);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace mtw
