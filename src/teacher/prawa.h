#pragma once
// The rights of the person at the keyboard over the open test, and the
// commands each level leaves enabled.

#include <cstdint>

namespace mtw::nauczyciel {

enum class TT : uint8_t {
    N = 0,  // no test open, or opening or importing one failed
    U = 1,  // a user: the test's administrator password was not given
    A = 2,  // the administrator: every command on the open test
};

// Enables and disables the program's commands for `T`: none of the test
// commands for N; the test and learning runs and giving the administrator
// password for U; every test command but giving the password for A.
void UstawKomendyPrawa(TT T);

}  // namespace mtw::nauczyciel
