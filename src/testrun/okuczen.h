#pragma once
// The student's data before a test: first name, surname, class and number
// in the class register, checked, confirmed by the student, and copied with
// the moment of the confirmation into the result record Ucz.

#include <string>

#include "views/enter_dialog.h"

namespace mtw {

class TCosInputLine;
class TNrInputLine;

// Enter moves on to the next field, as Tab does; only the OK button (a
// click, Alt+O, or its letter while a button has the focus) confirms, and Esc
// or the cancel button leave.
class TOkUczen : public TEnterNextDialog {
  public:
    // Builds the dialog with the focus on the first field, and clears the
    // whole of Ucz.
    TOkUczen();

    // cmCancel at once. Any other ending: every field must be filled (the
    // number 1 to 255), then the student confirms the data as shown; on Yes
    // they go into Ucz, on No the dialog stays open with the focus on the
    // first field and the data as typed.
    bool Valid(uint16_t command) override;

    // The confirmation question for the data as they stand.
    std::string Potwierdzenie() const;

    TCosInputLine* Im = nullptr;
    TCosInputLine* Naz = nullptr;
    TCosInputLine* Kl = nullptr;
    TNrInputLine* Nr = nullptr;
};

// The start of a test's record: runs the data dialog, and on confirmation
// stores `nazwa_testu` (cut to 12 characters) in the record and reserves and
// writes the record with 0 points. False when the dialog was cancelled;
// nothing is written then. Where the results file can be locked neither by
// byte-range locks nor by a lock file (Uczen_Sprawdz), the run is refused
// with a message before the dialog opens, and the result is false as well;
// so is a run whose record got no place after the dialog (a full disk): it
// is told why and stops before the first question.
bool Uczen_Init(const std::string& nazwa_testu);

}  // namespace mtw
