#pragma once
// The question kinds as stream types.

#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "model/pyt_wzor.h"

namespace mtw {

// Registers the base question (10002), the choice question (1001) and the
// written-answer question (10003), in this order. Called once at start-up,
// before any test file is read or written; calling it again does no harm.
void RegisterPyt();

}  // namespace mtw
