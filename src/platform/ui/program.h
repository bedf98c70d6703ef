#pragma once
// The program: the root group that owns the terminal, the screen grid, the
// desktop, the menu bar and the status line.
// It runs the event loop: one thread, one pending event, and a wait in the
// terminal that lasts until the next input or the next moment somebody asked
// to be woken at (WakeWithin): the clock's next second, the screen saver's,
// the end of a window that closes by itself. With nothing asked for, the
// program sleeps until the user does something.
//
// Construction only takes the terminal (the user's, or one given). The views come from the virtual
// hooks InitStatusLine, InitMenuBar and InitDeskTop, which Init() calls (a
// constructor cannot reach a derived class's overrides). A derived program
// that needs its views in place extends Init() and calls the base first;
// Run() calls Init() when nobody did.

#include <memory>
#include <vector>

#include "platform/term/cell_grid.h"
#include "platform/term/terminal.h"
#include "platform/ui/desktop.h"
#include "platform/ui/group.h"

namespace mtw {

class TDeskTop;

// The application palettes, chosen by `TProgram::appPalette`.
enum : int { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

extern const TPalette CAppColor;
extern const TPalette CAppBlackWhite;
extern const TPalette CAppMonochrome;

// The terminal of this process, or nullptr when it has none.
std::unique_ptr<Terminal> OpenUserTerminal();

class TProgram : public TGroup {
  public:
    // On the terminal this process runs in (ncursesw); throws
    // std::runtime_error when there is none.
    TProgram();
    // On the terminal given (tests give a headless one).
    explicit TProgram(std::unique_ptr<Terminal> terminal);
    ~TProgram() override;

    // Builds the status line, the menu bar and the desktop through the hooks.
    virtual void Init();
    bool Initialized() const { return initialized_; }
    // Each hook gets the program's extent and returns the view to insert
    // (nullptr: none). The desktop fills what the two lines leave.
    virtual std::unique_ptr<TView> InitStatusLine(TRect r);
    virtual std::unique_ptr<TView> InitMenuBar(TRect r);
    virtual std::unique_ptr<TDeskTop> InitDeskTop(TRect r);

    // The program's modal loop; ends on cmQuit.
    virtual void Run();

    // The next event: the pending one if any, else, after Idle() and a flush
    // of the screen, input from the terminal, or an empty event when the
    // wait ended without any (a wake-up somebody asked for). Key events, and
    // mouse presses on the status line, go to the status line first.
    void GetEvent(TEvent& event) override;
    // Holds one event for the next GetEvent; a second replaces the first.
    void PutEvent(const TEvent& event) override;
    // Runs before each wait for input, so that what it changes reaches the
    // screen with the event that caused it: the status line follows the help
    // context, and a changed command set is broadcast (cmCommandSetChanged).
    // Overrides that keep something up to date with time ask for the wake-up
    // they need (WakeWithin).
    virtual void Idle();
    // The next wait for input ends after at most `ms` milliseconds (0: do
    // not wait at all). Asked for by whoever needs a pass at a time; holds
    // for one wait, the earliest request winning, so a need that goes on is
    // asked for again at each pass.
    static void WakeWithin(int ms);
    // How many inputs (keys, mouse actions, resizes) the loop has taken so
    // far: views that follow the user's work compare it between passes.
    static uint64_t InputCount() { return inputCount; }
    void HandleEvent(TEvent& event) override;
    void EventError(TEvent&) override {}
    TPalette GetPalette() const override;
    // A view centred on the whole screen (one run above the desktop) stands
    // on 24 rows where it stands on 25, as the desktop's windows do.
    int CenteredRow(int height) const override { return DesktopRow(size.y, size.y, height); }

    // Memory never runs short on the systems we run on, but the program's
    // views ask, and tests can say otherwise.
    virtual bool LowMemory();
    virtual void OutOfMemory();
    // Returns `view` if memory is not short and the view agrees to be shown
    // (Valid(cmValid)); otherwise destroys it and returns nullptr.
    template <class T>
    std::unique_ptr<T> ValidView(std::unique_ptr<T> view) {
        if (!view || !ViewIsValid(view.get())) return nullptr;
        return view;
    }

    // The screen as the views drew it, and sending it to the terminal.
    CellGrid* Screen() const override;
    void Flush();
    // Takes a new screen size: the views follow their grow modes and redraw.
    void SetScreenSize(int width, int height);
    // Keeps `view` alive until the next event is fetched (a view that
    // destroys itself while handling an event).
    void DisposeLater(std::unique_ptr<TView> view);
    void Beep();

    // Where the mouse was last seen, in screen coordinates.
    static TPoint MouseWhere() { return mouseWhere; }
    // The terminal draws the mouse pointer itself; these keep the calls of
    // code that hides it (the screen saver) meaningful and harmless.
    static void HideMouse() {}
    static void ShowMouse() {}

    static TProgram* application;
    static TDeskTop* deskTop;
    static TView* statusLine;
    static TView* menuBar;
    static int appPalette;

  protected:
    // Translates one terminal input into an event.
    bool TranslateInput(const InputEvent& in, TEvent& event);

  private:
    bool ViewIsValid(TView* view);
    void PlaceCursor();

    std::unique_ptr<Terminal> terminal_;
    mutable CellGrid grid_;
    TEvent pending_;
    std::vector<std::unique_ptr<TView>> disposed_;
    bool initialized_ = false;
    uint8_t buttons_ = 0;
    uint64_t last_down_ms_ = 0;
    TPoint last_down_where_{-1, -1};
    uint8_t last_down_buttons_ = 0;
    static TPoint mouseWhere;
    // Monotonic time the next wait must end by; kNoWake when nobody asked.
    static uint64_t wakeAt;
    static uint64_t inputCount;
};

}  // namespace mtw
