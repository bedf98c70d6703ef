/*
 * Draws a one-row counter over a double frame line and carries its fields through a stream. The
 * setters store a value and redraw at once, while Load builds a view and writes its fields
 * directly. Store and Load must keep the same field order and widths, because nothing in the data
 * marks where a field begins.
 */
#include "views/count.h"

#include <string>

#include "platform/stream/stream.h"

namespace mtw {
namespace {

constexpr uint8_t kDoubleLine = 205;

}  // namespace

TCountView::TCountView(const TRect& bounds) : TView(bounds) {
    SetCount(0);
    SetCurrent(1);
}

void TCountView::SetCount(int32_t value) {
    Count = value;
    DrawView();
}

void TCountView::SetCurrent(int32_t value) {
    Current = value;
    DrawView();
}

void TCountView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, kDoubleLine, MapColor(2), size.x);
    // For Current 3 and Count 12 this gives " ~3~ z 12 "; the tildes are not drawn, they switch
    // between the two colours.
    const std::string text = " ~" + std::to_string(Current) + "~ z " + std::to_string(Count) + " ";
    // The low byte colours the text outside the tildes, the high byte the text between them.
    // Entries 4 and 5 lead through GetPalette to the owner's 8 and 9.
    const uint16_t colors = Current > Count ? GetColor(0x0504) : GetColor(0x0202);
    b.MoveCStr(0, text, colors, size.x);
    WriteLine(0, 0, size.x, 1, b);
}

TPalette TCountView::GetPalette() const {
    return TPalette{1, 2, 3, 8, 9};
}

// What a view keeps of itself in a stream: where it is, how it grows and is
// dragged, its help context, state, options and events.
void TCountView::Store(TStream& s) const {
    for (int v : {origin.x, origin.y, size.x, size.y, cursor.x, cursor.y})
        s.WriteI16(static_cast<int16_t>(v));
    s.WriteU8(growMode);
    s.WriteU8(dragMode);
    s.WriteU16(helpCtx);
    s.WriteU16(state);
    s.WriteU16(options);
    s.WriteU16(eventMask);
    s.WriteI32(Current);
    s.WriteI32(Count);
}

std::unique_ptr<TObject> TCountView::Load(TStream& s) {
    int v[6];
    for (int& x : v) x = s.ReadI16();
    const uint8_t grow = s.ReadU8();
    const uint8_t drag = s.ReadU8();
    const uint16_t help = s.ReadU16();
    const uint16_t st = s.ReadU16();
    const uint16_t opt = s.ReadU16();
    const uint16_t mask = s.ReadU16();
    const int32_t current = s.ReadI32();
    const int32_t count = s.ReadI32();
    // One check covers all the reads above, so a failed stream never yields a half-filled view.
    if (s.Status != stOk) return nullptr;
    // The stream holds a size but TRect takes the far corner: origin 2 and width 10 give a right
    // edge of 12.
    auto c = std::make_unique<TCountView>(TRect(v[0], v[1], v[0] + v[2], v[1] + v[3]));
    c->cursor = {v[4], v[5]};
    c->growMode = grow;
    c->dragMode = drag;
    c->helpCtx = help;
    // A loaded view is not yet anybody's: it is neither focused nor modal.
    c->state =
        static_cast<uint16_t>(st & (sfVisible | sfCursorVis | sfCursorIns | sfShadow | sfDisabled));
    c->options = opt;
    c->eventMask = mask;
    c->Current = current;
    c->Count = count;
    return c;
}

const TStreamRec RCountView{TCountView::kStreamType, &TCountView::Load};

void RegisterCount() {
    RegisterType(RCountView);
}

}  // namespace mtw
