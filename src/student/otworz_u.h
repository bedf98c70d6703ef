#pragma once
// The test chooser of the student program: the tests ("*.MTW") that the
// teacher has put into the current directory (or, when it holds none, into
// the folder of the setting MTW_TESTS_DIR), one column sorted by name with
// type-ahead, and a pane with the focused test's size and date. The student
// can neither type a name nor move to another directory: subdirectories,
// "..", hidden files and other files are never listed. A directory without
// a test is refused when the dialog is checked before it opens.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/fileinfo.h"
#include "platform/ui/filelist.h"

namespace mtw::zdajacy {

// The months as the pane names them.
extern const std::array<std::string, 12> Month;

// The pane's second line for `rec`: " %-12s %-9d %-19s %2d:%02d" with the
// date as day, month name and year in the display standard.
std::string OpisPliku(const TSearchRec& rec);

class TFileList : public TFileListBox {
  public:
    // The bar under the one column of names follows the focused test and
    // moves it: there is nothing to pan sideways.
    TFileList(const TRect& bounds, TScrollBar* bar);
    // One column, whatever the names' widths.
    void PokazPliki(TFileCollection entries);
    void FocusItem(int item) override;
    // The name (as on disk) of the entry that has the focus; empty until one
    // has it.
    std::string Nazwa;
};

class TFileInfoPane : public TFileInfoView {
  public:
    using TFileInfoView::TFileInfoView;
    void Draw() override;
    std::string Naglowek;  // directory and wildcard, as on disk
};

class TOpenDialog : public TDialog {
  public:
    // The arguments of the framework's file dialog plus the help context
    // `Pom`. Only the wildcard, the title, `Pom` and fdNoLoadDir count; the
    // caption, the other option bits and the history number are ignored.
    TOpenDialog(std::string_view AWildCard, std::string_view ATitle, std::string_view InputName,
                uint16_t AOptions, uint8_t HistoryId, uint16_t Pom);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    std::size_t DataSize() const override { return 256; }
    // A length byte and the full path of the chosen test (as on disk).
    void GetData(std::span<uint8_t> rec) override;
    // Takes the name record and shows nothing of it (there is no name line).
    void SetData(std::span<const uint8_t> rec) override;
    std::string GetFileName() const;
    // The tests of the current folder, or of MTW_TESTS_DIR when it holds none.
    void ReadDirectory();
    // The tests of `dir`, which becomes the dialog's Directory.
    ReadDirResult CzytajKatalog(const std::string& dir, TFileCollection& pliki);

    TFileList* FileList = nullptr;
    TFileInfoPane* InfoPane = nullptr;
    std::string WildCard;
    std::string Directory;  // ends in '/'
};

}  // namespace mtw::zdajacy
