#pragma once
// The information pane of the file dialog: the directory and wildcard being
// listed, and the size and date of the focused entry. Its text is converted
// for display at every drawing, so a change of letter standard shows at once.

#include <string>

#include "platform/ui/filecoll.h"
#include "platform/ui/view.h"

namespace mtw {

// The pane's second line for `rec`: name, size (or "Katalog" for a
// directory), three-letter month, day, year and the time on the 12-hour
// clock, as " %-12s %-9d %3s %2d, %4d  %2d:%02d%cm". A longer name pushes the
// rest to the right rather than being cut. The name is given as shown.
std::string FormatFileInfo(const TSearchRec& rec, const std::string& shown_name);

class TFileInfoView : public TView {
  public:
    explicit TFileInfoView(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    // The first line: the directory and the wildcard, as on disk.
    void SetHeading(std::string directory_and_wildcard);
    // The entry shown; a record with an empty name shows none.
    const TSearchRec& Entry() const { return entry_; }

  private:
    std::string heading_;
    TSearchRec entry_;
};

}  // namespace mtw
