/*
 * Translates a rights level into which menu commands are enabled.
 */
#include "teacher/prawa.h"

#include "platform/ui/view.h"
#include "teacher/komendy.h"

namespace mtw::nauczyciel {

void UstawKomendyPrawa(TT T) {
    switch (T) {
        case TT::N:
            TView::DisableCommands(TestA);
            break;
        case TT::U:
            TView::DisableCommands(TestA);
            // Enabled after TestA is disabled, so a command that belongs to both sets ends up
            // available.
            TView::EnableCommands(TestU);
            break;
        case TT::A:
            TView::EnableCommands(TestA);
            TView::DisableCommand(cmHasloA);
            break;
    }
}

}  // namespace mtw::nauczyciel
