#pragma once
// The pieces of other floors that the teacher program's commands call: the
// test options dialog, the question browser, the kind of a new question and
// its add dialog, the test run window and the information box. Each command
// reaches them only through here.

#include <cstdint>
#include <memory>
#include <string>

#include "model/pyt_wzor.h"
#include "model/tnag.h"
#include "model/tnagtst.h"
#include "platform/stream/collection.h"

namespace mtw::nauczyciel {

// The test options dialog on `nag`; the options are stored back unless it
// is cancelled. True when the stored options differ from those before.
bool OpcjeTestu(TNag& nag);

// The question browser on the test's questions; true when a question was
// corrected or added. The browser lets only the administrator change.
bool PrzegladajTest(TCollection& pytania, bool administrator);

// The kind of a new question: 1 choice, 2 written answer, anything else none.
uint16_t RodzajNowegoPytania();

// A new question of `rodzaj` after `IlePyt` others, through its add dialog;
// none when the dialog is cancelled.
std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t rodzaj, uint16_t IlePyt);

// The test run window over the test, as a test or a learning run.
// `suma` is the test file header's checksum, for the answers journal.
void UruchomTest(TCollection& pytania, TNag& opcje, bool nauka, const std::string& nazwa,
                 uint16_t suma);

// The information box of the open test.
void InformacjaOTescie(const std::string& nazwa, const TNagTst& naglowek,
                       const TCollection& pytania, bool zapisano);

}  // namespace mtw::nauczyciel
