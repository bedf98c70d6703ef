/*
 * Unfolds one mouse report into single button events. The set of held buttons is updated before
 * each event is made, so every event carries the buttons still down after it.
 */
#include "platform/term/mouse_report.h"

namespace mtw {
namespace {

constexpr uint8_t kButtons[] = {mbLeftButton, mbRightButton, mbMiddleButton};

InputEvent Event(const MouseReport& r, InputEvent::Kind kind, uint8_t held) {
    InputEvent e;
    e.kind = kind;
    e.x = r.x;
    e.y = r.y;
    e.modifiers = r.modifiers;
    e.buttons = held;
    return e;
}

}  // namespace

void AppendMouseEvents(const MouseReport& r, uint8_t& held, std::deque<InputEvent>& out) {
    // A wheel report gives one event and leaves the held buttons alone; a longer turn is cut to
    // one step.
    if (r.wheel) {
        InputEvent e = Event(r, InputEvent::Kind::kMouseWheel, held);
        e.wheel = r.wheel < 0 ? -1 : 1;
        out.push_back(e);
        return;
    }
    // The queue may already hold earlier events, so only its growth tells whether this report made
    // one.
    const std::size_t before = out.size();
    auto down = [&](uint8_t b) {
        held |= b;
        out.push_back(Event(r, InputEvent::Kind::kMouseDown, held));
    };
    auto up = [&](uint8_t b) {
        held &= static_cast<uint8_t>(~b);
        out.push_back(Event(r, InputEvent::Kind::kMouseUp, held));
    };
    for (uint8_t b : kButtons)
        if (r.released & b) up(b);
    for (uint8_t b : kButtons) {
        // The highest count wins: a left double click from nothing held gives down, up, down, up
        // with buttons 1, 0, 1, 0.
        const int times = (r.tripleClicked & b)   ? 3
                          : (r.doubleClicked & b) ? 2
                          : (r.clicked & b)       ? 1
                                                  : 0;
        for (int i = 0; i < times; ++i) {
            down(b);
            up(b);
        }
    }
    for (uint8_t b : kButtons)
        if (r.pressed & b) down(b);
    if (out.size() == before) out.push_back(Event(r, InputEvent::Kind::kMouseMove, held));
}

}  // namespace mtw
