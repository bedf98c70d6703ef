#include "student/przebieg.h"

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "text/messages.h"

namespace mtw::zdajacy {

// Until the run window is part of the build the run says so.
void UruchomPrzebieg(TCollection&, TNag&, bool, const std::string&, uint16_t, uint16_t) {
    ShowMessage(MZ("Okno przebiegu testu nie jest jeszcze dostępne."), mfError | mfOKButton);
}

}  // namespace mtw::zdajacy
