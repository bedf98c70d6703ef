#pragma once
// One run of the loaded test in the run window, as a test or as a learning
// run.

#include <cstdint>
#include <string>

namespace mtw {
class TCollection;
class TNag;
}  // namespace mtw

namespace mtw::zdajacy {

// `nazwa` is the test's file name for the result record (empty in a
// learning run); `hcOkna` the run window's help context, `hcPunkty` the
// points windows'. A test run whose student data are cancelled does nothing.
// `suma` is the test file header's checksum, for the answers journal.
void UruchomPrzebieg(TCollection& TestKol, TNag& PytNag, bool Nauka, const std::string& nazwa,
                     uint16_t hcOkna, uint16_t hcPunkty, uint16_t suma);

}  // namespace mtw::zdajacy
