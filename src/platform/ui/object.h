#pragma once
// The root of the framework's object types: anything that is destroyed
// through a base pointer.

namespace mtw {

class TObject {
  public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

}  // namespace mtw
