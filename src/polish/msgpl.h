#pragma once
// The message boxes of both programs: Polish captions and buttons, the text
// converted to the display standard, a help context on every button. Every
// message of the system (ShowMessage) and of the framework (its message
// hook) comes here once the application exists.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/ui/format_str.h"

#include "platform/ui/geometry.h"

namespace mtw {

// What a box answers when it cannot be shown: the answer of a cancelled box,
// which no caller takes for consent.
constexpr uint16_t kMsgNotShown = 11;  // cmCancel

// Chooses the Polish (true) or English (false) captions and buttons.
void PLMsg(bool on);

// A 40 x 9 box in the middle of the desktop. `Msg` is Mazovia text; CR
// breaks its lines. Returns the command of the button that closed it
// (cmCancel for Esc and the close icon).
uint16_t MessageBox(const std::string& Msg, uint16_t AOptions);
// The same with format directives (%s, %d ...) filled from `Params`.
uint16_t MessageBox(const std::string& Msg, std::initializer_list<FormatArg> Params,
                    uint16_t AOptions);

// The box with bounds `R` (centred on the desktop whatever they hold).
uint16_t MessageBoxRect(const TRect& R, const std::string& Msg, uint16_t AOptions);

// Makes these boxes the ones ShowMessage and the framework's messages use,
// and the display standard the one the framework's text views show; the
// application calls it when it exists. UninstallMsgPl puts the console
// forms back.
void InstallMsgPl();
void UninstallMsgPl();

}  // namespace mtw
