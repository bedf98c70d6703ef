#pragma once
// The file dialog's list: the entries of a directory, files first, then
// directories (shown with a trailing '/') and "..", with type-ahead on the
// names. Whenever the focus moves it tells its dialog (cmFileFocused with
// the entry); a double click or Space on an entry sends cmFileDoubleClicked.

#include "platform/ui/filecoll.h"
#include "platform/ui/sortedlistbox.h"

namespace mtw {

class TFileListBox : public TSortedListBox {
  public:
    TFileListBox(const TRect& bounds, TScrollBar* scroll_bar);

    // Shows `entries`; two columns when every name fits one, else one
    // column that pans to show long names whole.
    void SetEntries(TFileCollection entries);
    const TFileCollection& Entries() const { return entries_; }

    std::string GetText(int item, int max_len) override;
    std::string GetKey(int item) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    // Taking the focus tells the dialog which entry is focused, so that the
    // name line shows it.
    void SetState(uint16_t flags, bool enable) override;

    // The list's state is not part of the dialog's data.
    std::size_t DataSize() const override { return 0; }
    void GetData(std::span<uint8_t>) override {}
    void SetData(std::span<const uint8_t>) override {}

  private:
    TFileCollection entries_;
};

}  // namespace mtw
