#pragma once
// The gallery's second half: the menu bar, the status line with its hints,
// the list box, the file dialogs, help on F1, the clock and the heap view.
// The gallery's program calls these from its hooks.

#include <cstdint>
#include <memory>

#include "platform/ui/program.h"

namespace gallery {

// Commands of the menus (the dialog of every control keeps its own).
enum : uint16_t {
    cmAbout = 1100,
    cmOpenFile = 1101,
    cmSaveAs = 1102,
    cmToggleSave = 1103,
    cmList = 1104,
    cmMore1 = 1105,
    cmMore2 = 1106,
};

std::unique_ptr<mtw::TView> MakeMenuBar(mtw::TRect r, uint16_t open_dialog_command);
std::unique_ptr<mtw::TView> MakeStatusLine(mtw::TRect r);

// Puts the clock on the menu line and the heap view on the status line.
void AddClockAndHeap(mtw::TProgram& app);
// Refreshes both; from the program's idle passes.
void UpdateClockAndHeap();

// Handles the menus' commands; true when `command` was one of them.
bool HandleMenuCommand(uint16_t command);

// F1: opens help at the context of what has the focus, unless help is open
// already. True when the event was the help command and is dealt with.
bool ShowHelp(mtw::TEvent& event);

// Shows the framework's messages (the file dialog's) in a box of their own.
void InstallMessageBoxes();

}  // namespace gallery
