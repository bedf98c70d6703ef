#pragma once
// Date and time texts of the run log and the information boxes, and the
// packed date and time of the file headers.

#include <cstdint>
#include <string>

#include "platform/base/dostime.h"

namespace mtw {

// Today as 1998-03-05.
std::string PodajDate();
// The time of day as 09:07:03.
std::string PodajTime();
// Now in the packed DOS form.
uint32_t DajCzas();
// A packed stamp as 1998:05:13, six spaces, 14:02:08.
std::string DajCzasS(uint32_t Cz);
// Unpacks a stamp.
void ShowCzas(uint32_t Czas, DateTime& D);

}  // namespace mtw
