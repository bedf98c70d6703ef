/*
 * Puts the name of each entry announced by cmFileFocused into the line, unless the line itself is
 * selected, so that moving through the list does not overwrite text being typed.
 */
#include "platform/ui/fileinputline.h"

#include "platform/ui/filecoll.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/group.h"

namespace mtw {

TFileInputLine::TFileInputLine(const TRect& bounds, int max_len) : TInputLine(bounds, max_len) {
    eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.what != evBroadcast || event.message.command != cmFileFocused || GetState(sfSelected))
        return;
    const auto* rec = static_cast<const TSearchRec*>(event.message.infoPtr);
    if (!rec) return;
    std::string text = DiskNameToText(rec->name);
    if (rec->IsDirectory()) {
        const auto* dialog = dynamic_cast<const TFileDialog*>(owner);
        text += '/';
        if (dialog) text += DiskNameToText(dialog->WildCard());
    }
    data = text.substr(0, static_cast<std::size_t>(maxLen));
    SelectAll(false);
    DrawView();
}

}  // namespace mtw
