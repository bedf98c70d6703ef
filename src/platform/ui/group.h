#pragma once
// A view made of views. The group owns its subviews: destroying the group
// destroys them, Remove hands a subview back. Subviews are kept in Z-order
// from back to front; since every new subview goes in front, this is also the
// order of insertion, which is the tab order and the order of the data record.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/view.h"

namespace mtw {

enum : uint8_t { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };
enum class SelectMode { kNormal, kEnter, kLeave };

class TGroup : public TView {
  public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Inserts `view` in front of all subviews and returns it. A selectable
    // view becomes current when the group has none, or when it is
    // ofTopSelect (a new window comes to the front with the focus).
    template <class T>
    T* Insert(std::unique_ptr<T> view) {
        T* raw = view.get();
        InsertView(std::unique_ptr<TView>(std::move(view)), nullptr);
        return raw;
    }
    // Takes `view` out of the group and hands it back (nullptr if it is not
    // a subview).
    std::unique_ptr<TView> Remove(TView* view);
    // Takes `view` out and destroys it. Inside a running program the view is
    // destroyed at the next event fetch, so a view may destroy itself from
    // its own event handling.
    void Destroy(TView* view);

    // --- Subviews
    const std::vector<TView*>& SubViews() const { return order_; }
    int IndexOf(const TView* view) const;
    bool Has(const TView* view) const { return IndexOf(view) >= 0; }
    TView* Last() const { return order_.empty() ? nullptr : order_.back(); }
    // The first subview in insertion order for which `pred` holds.
    TView* FirstThat(const std::function<bool(TView*)>& pred) const;
    void ForEach(const std::function<void(TView*)>& fn);
    // Moves `view` directly in front of `target` (nullptr: in front of all).
    void PutInFrontOf(TView* view, TView* target);

    // --- Current view and focus
    TView* current = nullptr;
    void SetCurrent(TView* view, SelectMode mode);
    // Selects the next selectable subview in tab order (`forwards`) or the
    // previous one (!forwards), wrapping around.
    void SelectNext(bool forwards);
    // The same, but only when the current view lets the focus go.
    bool FocusNext(bool forwards);
    // The next subview that can take the focus, or nullptr.
    TView* FindNext(bool forwards) const;
    // Makes the first selectable visible subview current.
    void ResetCurrent();

    // --- Modal runs
    // Runs `view` modally: inserts it if it has no owner (the caller keeps
    // ownership), gives it the focus and returns the command that ended it.
    uint16_t ExecView(TView* view);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    virtual void EventError(TEvent& event);

    // --- TView
    void Draw() override;
    void Redraw() { DrawView(); }
    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    bool Valid(uint16_t command) override;
    std::size_t DataSize() const override;
    void GetData(std::span<uint8_t> rec) override;
    void SetData(std::span<const uint8_t> rec) override;
    uint16_t GetHelpCtx() const override;

    // The row at which a subview `height` rows tall stands when it is
    // centred (ofCenterY): half the free rows above it.
    virtual int CenteredRow(int height) const { return (size.y - height) / 2; }

    uint8_t phase = phFocused;
    uint16_t endState = 0;

  protected:
    void InsertView(std::unique_ptr<TView> view, TView* target, bool at_back = false);

  private:
    // Links `raw` into the Z-order without taking ownership.
    void Attach(TView* raw, TView* target, bool at_back);
    void FocusView(TView* view, bool enable);
    void DispatchTo(TView* view, TEvent& event);

    std::vector<TView*> order_;                  // back to front
    std::vector<std::unique_ptr<TView>> owned_;  // all but views lent by ExecView
};

}  // namespace mtw
