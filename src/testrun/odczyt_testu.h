#pragma once
// How both programs tell their user that a test was not opened.

#include <string>

#include "platform/base/result.h"

namespace mtw {

// Tells why the test `nazwa` (as messages spell a file's name) was not
// opened, from the failure CzytajTest returned: a header of another version
// (error) and a wrong or unanswered password (notice) in boxes of their own,
// any other failure in an error box under "Błąd odczytu testu %S".
void PokazBladOdczytuTestu(const Error& e, const std::string& nazwa);

}  // namespace mtw
