/*
 * Shows a row of key items chosen by help context and turns keys and clicks on them into commands.
 * Update watches the context of the top view and, when it changes, picks another item set and
 * redraws. Drawing, hit testing and key lookup read the same current set, and an item acts only
 * while its command is enabled.
 */
#include "platform/ui/statusline.h"

namespace mtw {
namespace {

// Normal, disabled and key-name text, then the same three for the item under
// the mouse.
const TPalette kStatusPalette{2, 3, 4, 5, 6, 7};
// Gives Items() something to refer to when no definition covers the context.
const std::vector<TStatusItem> kNoItems;
constexpr uint8_t kHintSeparator = 0xB3;

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

TPalette TStatusLine::GetPalette() const {
    return kStatusPalette;
}

const std::vector<TStatusItem>& TStatusLine::Items() const {
    return current_def_ ? current_def_->items : kNoItems;
}

// The first range that holds the context wins, so where ranges overlap, the order of the
// definitions decides. The pointer kept here leads into defs_, which must therefore not be changed
// without calling this again.
void TStatusLine::FindItems() {
    current_def_ = nullptr;
    for (const TStatusDef& d : defs_) {
        if (helpCtx >= d.min && helpCtx <= d.max) {
            current_def_ = &d;
            break;
        }
    }
}

std::string TStatusLine::Hint(uint16_t) {
    return {};
}

void TStatusLine::Draw() {
    DrawSelect(nullptr);
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
    // Each value packs two palette entries: the low byte for plain text, the high byte for the key
    // name. 0x0301 means entry 1 with entry 3 for the key; the disabled pairs use one entry twice,
    // so the key name does not stand out.
    const uint16_t normal = GetColor(0x0301);
    const uint16_t select = GetColor(0x0604);
    const uint16_t disabled = GetColor(0x0202);
    const uint16_t disabled_select = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal & 0xFF), size.x);
    int x = 0;
    for (const TStatusItem& item : Items()) {
        if (item.text.empty()) continue;
        const int w = CStrLen(item.text);
        // An item takes its text plus a blank on each side. The first one that does not fit ends
        // the row, even if a shorter one follows.
        if (x + w + 2 > size.x) break;
        const bool enabled = CommandEnabled(item.command);
        // Items are compared by address, so the pointer passed in has to come from Items().
        const uint16_t colors = &item == selected ? (enabled ? select : disabled_select)
                                                  : (enabled ? normal : disabled);
        b.MoveChar(x, ' ', static_cast<uint8_t>(colors & 0xFF), 1);
        b.MoveCStr(x + 1, item.text, colors);
        b.MoveChar(x + w + 1, ' ', static_cast<uint8_t>(colors & 0xFF), 1);
        x += w + 2;
    }
    // The separator and the gap behind it take two columns, so the hint needs more than that.
    if (x < size.x - 2) {
        const std::string hint = Hint(helpCtx);
        if (!hint.empty()) {
            b.MoveChar(x, kHintSeparator, static_cast<uint8_t>(normal & 0xFF), 1);
            b.MoveStr(x + 2, hint, static_cast<uint8_t>(normal & 0xFF), size.x - x - 2);
        }
    }
    WriteLine(0, 0, size.x, 1, b);
}

// Adds up the same widths as DrawSelect, so the two must change together. With texts of 6 and 4
// cells, the first item covers columns 0 to 7 and the second 8 to 13.
const TStatusItem* TStatusLine::ItemAt(int x) const {
    int at = 0;
    for (const TStatusItem& item : Items()) {
        if (item.text.empty()) continue;
        const int w = CStrLen(item.text) + 2;
        if (x >= at && x < at + w) return &item;
        at += w;
        if (at > size.x) break;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // The item under the mouse lights up while the button is held;
            // releasing it over an item runs that item's command.
            const TStatusItem* hit = nullptr;
            do {
                const TPoint p = MakeLocal(event.mouse.where);
                // Off the line nothing is under the mouse, so letting go there runs no command.
                const TStatusItem* under = MouseInView(event.mouse.where) ? ItemAt(p.x) : nullptr;
                if (under != hit) {
                    hit = under;
                    DrawSelect(hit);
                }
            } while (MouseEvent(event, evMouseMove));
            if (hit && CommandEnabled(hit->command)) {
                const uint16_t command = hit->command;
                ClearEvent(event);
                DrawSelect(nullptr);
                PutEvent(TEvent::Command(command));
                return;
            }
            ClearEvent(event);
            DrawSelect(nullptr);
            break;
        }
        case evKeyDown:
            for (const TStatusItem& item : Items()) {
                // Hidden items are matched here as well. The key event is rewritten in place, not
                // cleared, so the caller carries on with a command instead of a key.
                if (item.key_code == event.keyDown.keyCode && CommandEnabled(item.command)) {
                    event = TEvent::Command(item.command);
                    return;
                }
            }
            break;
        case evBroadcast:
            // Enabled and disabled items differ in colour, so a changed command set calls for a
            // redraw.
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}

void TStatusLine::Update() {
    TView* top = TopView();
    // Without a modal view the line falls back to hcNoContext.
    const uint16_t h = top ? top->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
    if (h != helpCtx) {
        helpCtx = h;
        FindItems();
        DrawView();
    }
}

}  // namespace mtw
