#pragma once
// The base of everything on the screen. A view has bounds relative to its
// owner (a group), state and option flags, an event mask and a help context;
// it draws itself through draw buffers in colours that its palette maps
// through its owners up to the application palette.
//
// Views form a tree: a group owns its subviews (see group.h), every other
// pointer, `owner` included, only observes.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/stream/object.h"
#include "platform/term/cell_grid.h"
#include "platform/ui/command_set.h"
#include "platform/ui/commands.h"
#include "platform/ui/draw_buffer.h"
#include "platform/ui/event.h"
#include "platform/ui/geometry.h"
#include "platform/ui/palette.h"

namespace mtw {

class TGroup;

// State flags (`state`).
enum : uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfDefault = 0x0400,
    sfExposed = 0x0800,
};

// Option flags (`options`).
enum : uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,
    ofFirstClick = 0x0004,
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofBuffered = 0x0040,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = ofCenterX | ofCenterY,
    ofValidate = 0x0400,
};

// How a view follows a change of its owner's size (`growMode`).
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// How a view may be dragged (`dragMode`).
enum : uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

enum : uint16_t {
    hcNoContext = 0,
    hcDragging = 1,
};

// Shown for a colour number that no palette maps.
constexpr uint8_t kErrorAttr = 0x4F;
// The attribute of a cell in a window's shadow.
constexpr uint8_t kShadowAttr = 0x08;

class TView : public TObject {
  public:
    explicit TView(const TRect& bounds);
    ~TView() override;

    // --- Place and size
    TRect GetBounds() const { return TRect(origin, origin + size); }
    TRect GetExtent() const { return TRect(0, 0, size.x, size.y); }
    // The part of the view its owners do not cut off, in its own coordinates.
    TRect GetClipRect() const;
    // Moves and resizes within the size limits; the screen follows.
    void Locate(TRect bounds);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    // The new bounds of this view when its owner grows by `delta`.
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    void SetBounds(const TRect& bounds);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;
    bool ContainsMouse(const TEvent& event) const;
    // Lets the user move or resize the view with the mouse (the event that
    // started it) or the keyboard (arrows move, Shift+arrows resize, Enter
    // keeps, Esc goes back).
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- Drawing
    virtual void Draw();
    // Draws the view if it is on the screen.
    void DrawView();
    bool Exposed() const;
    void WriteBuf(int x, int y, int w, int h, const TCell* cells);
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteStr(int x, int y, std::string_view s, uint8_t color);
    // Whether cell `local` of this view is shown (not covered, not clipped).
    bool IsCellVisible(TPoint local) const;

    // --- Colours
    virtual TPalette GetPalette() const { return {}; }
    // Two colour numbers (low and high byte) mapped to two attributes.
    uint16_t GetColor(uint16_t color) const;
    uint8_t MapColor(uint8_t color) const;

    // --- Cursor
    void SetCursor(int x, int y);
    void ShowCursor() { SetState(sfCursorVis, true); }

    // --- State
    virtual void SetState(uint16_t flags, bool enable);
    bool GetState(uint16_t flags) const { return (state & flags) == flags; }
    void Show();
    void Hide();
    // Makes this view the current one of its owner (and, for ofTopSelect
    // views, the frontmost).
    void Select();
    // Selects this view and its owners, if the view that has the focus now
    // lets it go (Valid(cmReleasedFocus) for ofValidate views).
    bool Focus();
    // Puts the view in front of its siblings.
    void MakeFirst();

    // --- Events
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    bool EventAvail();
    // Waits for a key press.
    void KeyEvent(TEvent& event);
    // Waits for a mouse event of `mask` or a button release; false on the release.
    bool MouseEvent(TEvent& event, uint16_t mask);

    // --- Modal runs and validation
    virtual bool Valid(uint16_t command);
    virtual void EndModal(uint16_t command);
    virtual uint16_t Execute();
    TView* TopView();

    // --- Data exchange through a byte record
    virtual std::size_t DataSize() const { return 0; }
    virtual void GetData(std::span<uint8_t> rec);
    virtual void SetData(std::span<const uint8_t> rec);

    virtual uint16_t GetHelpCtx() const;

    // Called from the program's idle passes for views that show the state
    // of the program (status line, clock, heap view).
    virtual void Update() {}

    // --- Enabled commands (one set for the whole program)
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static TCommandSet GetCommands();
    static void SetCommands(const TCommandSet& commands);
    // Set when the enabled commands changed; the program broadcasts
    // cmCommandSetChanged at its next idle pass and clears it.
    static bool commandSetChanged;

    // The grid this view draws into: its root's, if the root is a program.
    virtual CellGrid* Screen() const;

    TGroup* owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    uint8_t growMode = 0;
    uint8_t dragMode = dmLimitLoY;
    uint16_t helpCtx = hcNoContext;
    uint16_t state = sfVisible;
    uint16_t options = 0;
    uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

  protected:
    // The modal view while ExecView runs one.
    static TView* TheTopView;
    friend class TGroup;

  private:
    // What DragView was given, for its mouse and keyboard halves.
    struct DragLimits {
        uint8_t mode;
        TRect limits;
        TPoint minSize, maxSize;
    };
    void DragWithMouse(TEvent& event, const DragLimits& d);
    void DragWithKeys(TEvent& event, const DragLimits& d);
    static void DragKey(const KeyDownEvent& key, const DragLimits& d, TPoint& p, TPoint& s);
    void MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                  uint8_t mode);
    void WriteRow(int x, int y, int w, const TCell* cells);
    static TCommandSet& CurCommands();
};

// Sends an event to `receiver` and returns the info pointer of the event if
// some view handled it (cleared it), else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Little-endian words in data records.
uint16_t GetRecordWord(std::span<const uint8_t> rec, std::size_t offset);
void PutRecordWord(std::span<uint8_t> rec, std::size_t offset, uint16_t value);

}  // namespace mtw
