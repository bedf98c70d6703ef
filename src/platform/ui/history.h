#pragma once
// The history of an input line: a small button beside it that opens a list
// of the texts last accepted under the same history number (histlist.h).
// The button, or Down while the line has the focus, opens the list; Enter
// or a double click puts the chosen text into the line, Esc leaves it.

#include <cstdint>
#include <string>

#include "platform/ui/listviewer.h"
#include "platform/ui/window.h"

namespace mtw {

class TInputLine;

class THistoryViewer : public TListViewer {
  public:
    THistoryViewer(const TRect& bounds, TScrollBar* h_scroll, TScrollBar* v_scroll,
                   uint8_t history_id);

    std::string GetText(int item, int max_len) override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

  private:
    uint8_t history_id_;
};

class THistoryWindow : public TWindow {
  public:
    THistoryWindow(const TRect& bounds, uint8_t history_id);

    // The text of the focused entry.
    std::string GetSelection() const;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    THistoryViewer* viewer = nullptr;

  private:
    uint8_t history_id_;
};

class THistory : public TView {
  public:
    THistory(const TRect& bounds, TInputLine* link, uint8_t history_id);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    uint8_t history_id;
    TInputLine* link;

  private:
    void Open();
};

}  // namespace mtw
