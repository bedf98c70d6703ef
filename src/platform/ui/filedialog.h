#pragma once
// The standard file dialog, in the Polish wording of this system: a name
// line with its history, the list of the directory (files matching the
// wildcard, subdirectories, ".."), the information pane, and the buttons the
// options ask for ("Anuluj" always). Entering a directory's name, or
// choosing it, moves into it; a wildcard lists with that wildcard. Its data
// is the name line as a string record; GetData gives the full path of the
// chosen file.
//
// Names and wildcards are matched ignoring ASCII case, as on DOS: a name
// typed in any case finds the file as it is spelt on disk. A wildcard may be
// a list separated by ';' ("*.DIC;*.GIFT;*.TXT"): the files matching any of
// them are listed, and a name typed without extension gets the first one's.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/filecoll.h"

namespace mtw {

class TFileInputLine;
class TFileListBox;
class TFileInfoView;

enum : uint16_t {
    fdOKButton = 0x0001,
    fdOpenButton = 0x0002,
    fdReplaceButton = 0x0004,
    fdClearButton = 0x0008,
    fdHelpButton = 0x0010,
    fdNoLoadDir = 0x0100,
};

// The longest name the dialog's data record holds.
constexpr int kFileNameMax = 255;

class TFileDialog : public TDialog {
  public:
    // `input_name` labels the name line; `history_id` numbers its history;
    // `help_ctx` is the dialog's help context. The directory listed is the
    // current one.
    TFileDialog(std::string_view wildcard, std::string_view title, std::string_view input_name,
                uint16_t fd_options, uint8_t history_id, uint16_t help_ctx = 0);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    std::size_t DataSize() const override { return kFileNameMax + 1; }
    void GetData(std::span<uint8_t> rec) override;
    void SetData(std::span<const uint8_t> rec) override;

    // The full path of the name in the name line: relative names are taken
    // in Directory(), a name without extension gets the wildcard's, and an
    // existing file's spelling wins over the case typed.
    std::string GetFileName() const;
    // Lists Directory() with WildCard() again.
    virtual void ReadDirectory();

    const std::string& Directory() const { return directory_; }  // ends in '/'
    const std::string& WildCard() const { return wildcard_; }

    TFileInputLine* file_name = nullptr;
    TFileListBox* file_list = nullptr;
    TFileInfoView* info_pane = nullptr;

  private:
    bool CheckFileName(const std::string& path) const;
    // Moves the listing to `dir` with `wildcard`; false (and the old listing
    // kept) when `dir` cannot be read.
    bool ChangeListing(const std::string& dir, const std::string& wildcard);

    std::string directory_;
    std::string wildcard_;
};

}  // namespace mtw
