#include "views/tm.h"

#include <memory>

#include "platform/ui/program.h"

namespace mtw {

TM* MM = nullptr;

namespace {

TRect LastLine() {
    TRect r(0, 0, 80, 25);
    if (TProgram::application) r = TProgram::application->GetExtent();
    r.a.y = r.b.y - 1;
    return r;
}

}  // namespace

TM::TM(const std::string& AText) : TStaticText(LastLine(), AText) {}

void ShowInfoBar(const std::string& shown) {
    TProgram* app = TProgram::application;
    if (!app) return;
    if (MM) {
        MM->SetText(" " + shown);
        app->Redraw();
    } else {
        std::unique_ptr<TM> bar = app->ValidView(std::make_unique<TM>(" " + shown));
        if (bar) MM = app->Insert(std::move(bar));
    }
    // The work the bar announces comes next and fetches no events until it
    // is done: the bar must reach the terminal now, not at the next wait.
    app->Flush();
}

void HideInfoBar() {
    if (!MM) return;
    if (TProgram::application) {
        // Taking it out uncovers the status line.
        std::unique_ptr<TView> gone = TProgram::application->Remove(MM);
    }
    MM = nullptr;
}

}  // namespace mtw
