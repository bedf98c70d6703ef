#pragma once
// Small streamable types for the stream tests.

#include <memory>
#include <string>

#include "platform/stream/collection.h"
#include "platform/stream/registry.h"
#include "platform/stream/stream.h"

namespace mtw::testing {

// A name and a number; a loader refuses the name "refuse".
class TNamed : public TObject {
  public:
    static constexpr uint16_t kType = 30001;
    TNamed(std::string n, uint32_t v) : name(std::move(n)), value(v) {}
    uint16_t StreamType() const override { return kType; }
    void Store(TStream& s) const override {
        s.WriteStr(name);
        s.WriteU32(value);
    }
    static std::unique_ptr<TObject> Load(TStream& s) {
        std::string n = s.ReadStr();
        uint32_t v = s.ReadU32();
        if (n == "refuse") return nullptr;
        return std::make_unique<TNamed>(n, v);
    }
    std::string name;
    uint32_t value;
};

// An object that holds another one, so objects can nest.
class TBox : public TObject {
  public:
    static constexpr uint16_t kType = 30002;
    uint16_t StreamType() const override { return kType; }
    void Store(TStream& s) const override { s.Put(inner.get()); }
    static std::unique_ptr<TObject> Load(TStream& s) {
        auto b = std::make_unique<TBox>();
        b->inner = s.Get();
        return b;
    }
    std::unique_ptr<TObject> inner;
};

// Registered under no number.
class TStray : public TObject {
  public:
    uint16_t StreamType() const override { return 30099; }
};

inline void RegisterTestTypes() {
    static const TStreamRec rNamed{TNamed::kType, TNamed::Load};
    static const TStreamRec rBox{TBox::kType, TBox::Load};
    RegisterType(rNamed);
    RegisterType(rBox);
    RegisterObjects();
}

}  // namespace mtw::testing
