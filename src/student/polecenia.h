#pragma once
// The commands the student program answers (the codes both programs share).

#include <cstdint>

namespace mtw::zdajacy {

enum : uint16_t {
    cmO = 111,
    cmOdczytaj = 112,
    cmTestuj = 117,
    cmOpcjePrg = 122,
    cmOpcjePrgKl = 123,
    cmOpcjePrgZap = 124,
    cmUcz = 127,
    cmInfo = 130,
};

}  // namespace mtw::zdajacy
