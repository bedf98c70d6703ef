#include "polish/msgpl.h"

#include <algorithm>
#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/displayfilter.h"
#include "platform/ui/msghook.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

// None of the box's buttons is the default one, so Enter presses the one
// that has the focus, as it does in every box of the program.
class TMsgBox : public TDialog {
  public:
    using TDialog::TDialog;
    // Acts only on a cmDefault broadcast that TDialog left uncleared. If the current view is not a
    // button, the cast gives null and the event stays as it is.
    void HandleEvent(TEvent& event) override {
        TDialog::HandleEvent(event);
        if (event.what == evBroadcast && event.message.command == cmDefault) {
            if (auto* b = dynamic_cast<TButton*>(current)) {
                ClearEvent(event);
                b->Press();
            }
        }
    }
};

}  // namespace

void PLMsg(bool on) {
    PlMsgOn = on;
}

namespace {

// The box's size: 40 x 9, which holds four lines of text; a longer text
// (a path that wraps, a cause in full) gets a wider and then a taller box
// within the desktop `d`, so that none of it is cut off.
TPoint RozmiarOkna(const std::string& Msg, TPoint d) {
    constexpr int kWiersze = 4, kRamki = 5;  // 9 rows less the text's 4
    const std::string text = PS(plMazovia, Msg);
    const auto wierszy = [&](int w) {
        return static_cast<int>(LayOutText(text, w - kRamki, d.y).size());
    };
    TPoint size{40, 9};
    if (wierszy(size.x) <= kWiersze) return size;
    size.x = std::max(size.x, std::min(60, d.x - 2));
    size.y = std::clamp(wierszy(size.x) + kRamki, 9, std::max(d.y, 9));
    return size;
}

// The group the box `box` opens in: the desktop, as always, unless a menu
// (which the program holds above the desktop) is what runs now, as when
// F1 is pressed in a menu: then the program itself, so that the box is
// drawn over the menu, in the place the desktop would give it.
TGroup& NadTym(TView& box) {
    TGroup& desktop = *TProgram::deskTop;
    const TView* top = desktop.TopView();
    for (const TView* v = top; v; v = v->owner)
        if (v == &desktop) return desktop;
    if (!top) return desktop;
    const TPoint d = desktop.size;
    TRect r(0, 0, box.size.x, box.size.y);
    r.Move(desktop.origin.x + (d.x - box.size.x) / 2, desktop.origin.y + DesktopRow(d.y, box.size.y));
    box.options &= ~ofCentered;
    box.SetBounds(r);
    return *TProgram::application;
}

}  // namespace

uint16_t MessageBox(const std::string& Msg, uint16_t AOptions) {
    TRect r(0, 0, 40, 9);
    if (TProgram::deskTop) {
        const TPoint d = TProgram::deskTop->size;
        const TPoint size = RozmiarOkna(Msg, d);
        r = TRect(0, 0, size.x, size.y);
        r.Move((d.x - r.b.x) / 2, DesktopRow(d.y, r.b.y));
    }
    return MessageBoxRect(r, Msg, AOptions);
}

uint16_t MessageBox(const std::string& Msg, std::initializer_list<FormatArg> Params,
                    uint16_t AOptions) {
    // The filled-in texts are Mazovia like the message, so the box converts
    // them with it.
    return MessageBox(FormatStr(Msg, Params), AOptions);
}

uint16_t MessageBoxRect(const TRect& R, const std::string& Msg, uint16_t AOptions) {
    TProgram* app = TProgram::application;
    if (!app || !TProgram::deskTop || app->LowMemory()) return kMsgNotShown;

    std::string title = MsgTitle(AOptions);
    if (PlMsgOn) title = PS(plMazovia, title);
    auto box = app->ValidView(std::make_unique<TMsgBox>(R, title));
    if (!box) return kMsgNotShown;
    box->options |= ofCentered;

    const int w = box->size.x;
    const int h = box->size.y;
    box->Insert(std::make_unique<TStaticText>(TRect(3, 2, w - 2, h - 3), PS(plMazovia, Msg)));
    TButton* first = nullptr;
    for (const MsgButton& b : MsgButtons(AOptions, w, h)) {
        auto button = std::make_unique<TButton>(
            TRect(b.x, b.y, b.x + kMsgButtonWidth, b.y + kMsgButtonHeight), b.text, b.command,
            bfNormal);
        button->helpCtx = b.helpCtx;
        TButton* placed = box->Insert(std::move(button));
        if (!first) first = placed;
    }
    if (first) first->Select();
    return NadTym(*box).ExecView(box.get());
}

namespace {

// Gives the message handler one unambiguous function, as MessageBox is overloaded.
uint16_t AsMessageBox(const std::string& text, uint16_t options) {
    return MessageBox(text, options);
}

}  // namespace

void InstallMsgPl() {
    SetMessageHandler(AsMessageBox);
    SetDisplayFilter([](std::string_view s) { return PS(plMazovia, std::string(s)); });
}

void UninstallMsgPl() {
    SetMessageHandler({});
    SetDisplayFilter({});
}

}  // namespace mtw
