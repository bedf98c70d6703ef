/*
 * Formats one directory entry as a line of text and draws the file dialog's two-line pane. A
 * cmFileFocused broadcast brings the focused entry, which is copied and redrawn; SetHeading
 * supplies the first row independently. Both rows are rebuilt from the stored disk names at every
 * Draw.
 */
#include "platform/ui/fileinfo.h"

#include <cstdio>

#include "platform/ui/displayfilter.h"
#include "platform/ui/uitexts.h"

namespace mtw {

std::string FormatFileInfo(const TSearchRec& rec, const std::string& shown_name) {
    std::string size = rec.IsDirectory() ? UiText(UiTextId::kDirectory) : std::to_string(rec.size);
    // 12-hour clock: hour 0 gives 12 with 'a', 12 gives 12 with 'p', and 13 gives 13 % 12 = 1 with
    // 'p'.
    const int hour = rec.time.hour % 12 == 0 ? 12 : rec.time.hour % 12;
    const char half = rec.time.hour >= 12 ? 'p' : 'a';
    char when[64];
    std::snprintf(when, sizeof when, " %3s %2d, %4d  %2d:%02d%cm", UiMonth(rec.time.month).c_str(),
                  rec.time.day, rec.time.year, hour, rec.time.minute, half);
    std::string line = " " + shown_name;
    if (shown_name.size() < 12) line.append(12 - shown_name.size(), ' ');
    line += ' ';
    line += size;
    if (size.size() < 9) line.append(9 - size.size(), ' ');
    return line + when;
}

}  // namespace mtw

namespace mtw {
namespace {

const TPalette kInfoPanePalette{30};

}  // namespace

TFileInfoView::TFileInfoView(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

TPalette TFileInfoView::GetPalette() const {
    return kInfoPanePalette;
}

void TFileInfoView::SetHeading(std::string directory_and_wildcard) {
    heading_ = std::move(directory_and_wildcard);
    DrawView();
}

void TFileInfoView::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(1) & 0xFF);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        // Blank the whole row first, so a shorter text leaves nothing of the previous one behind.
        b.MoveChar(0, ' ', color, size.x);
        if (y == 0) {
            b.MoveStr(1, ForDisplay(DiskNameToText(heading_)), color, size.x - 1);
        } else if (y == 1 && !entry_.name.empty()) {
            b.MoveStr(0, ForDisplay(FormatFileInfo(entry_, DiskNameToText(entry_.name))), color,
                      size.x);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void TFileInfoView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const auto* rec = static_cast<const TSearchRec*>(event.message.infoPtr);
        // Copied, because the pointer leads into the list's own collection, which SetEntries
        // replaces. Null, sent for an empty list, becomes a record without a name, and Draw leaves
        // that row blank.
        entry_ = rec ? *rec : TSearchRec{};
        DrawView();
    }
}

}  // namespace mtw
