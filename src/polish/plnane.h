#pragma once
// The decision at the heart of the keyboard emulation: which Polish letter an
// Alt + letter key stands for, if any. Kept apart from the status line so the
// rule can be checked without a screen.

#include <cstdint>

namespace mtw {

// The shift state at the moment of a key, as the PC's keyboard flags gave it.
// A terminal reports less: an Esc-prefixed key is a left Alt key, and the
// letter's case already carries Caps Lock, so `capsLock` stays false there and
// `shift` says "a capital was typed".
struct PlKeyFlags {
    bool alt = false;       // an Alt key is down
    bool leftAlt = false;   // it is the left one
    bool leftCtrl = false;  // left Ctrl is down
    bool shift = false;     // either Shift is down
    bool capsLock = false;  // Caps Lock is on
};

// What PLNane answers besides a letter.
constexpr char kPlNotEmulated = ' ';  // not an emulating Alt: leave the key alone
constexpr char kPlDiscard = '=';      // emulating Alt with a key that has no letter

// True when the emulating Alt is held: with `prawyAlt` only an Alt that is
// not the left one, and not together with left Ctrl (AltGr layouts send
// Ctrl+Alt); otherwise any Alt.
bool Alt(const PlKeyFlags& f, bool prawyAlt);

// True when a capital is wanted: Shift exclusive-or Caps Lock.
bool Big(const PlKeyFlags& f);

// The Mazovia letter for the key code `w` (scan code high, character low),
// or kPlNotEmulated / kPlDiscard.
char PLNane(uint16_t w, const PlKeyFlags& f, bool prawyAlt);

}  // namespace mtw
