/*
 * Runs a modal file dialog: a name line, a list of matching entries, a pane of file details and a
 * column of buttons chosen by option bits. The directory and wildcard now listed are shared state,
 * replaced together once a listing has been read. What the user typed is turned into a full path,
 * and validation then decides: a wildcard or a directory relists and keeps the dialog open, while
 * a usable file name lets it close. The record exchanged with the caller is a length byte followed
 * by the path.
 */
#include "platform/ui/filedialog.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/ui/button.h"
#include "platform/ui/fileinfo.h"
#include "platform/ui/fileinputline.h"
#include "platform/ui/filelist.h"
#include "platform/ui/history.h"
#include "platform/ui/label.h"
#include "platform/ui/msghook.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/uitexts.h"

namespace mtw {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 20;
constexpr int kButtonX = 46;
constexpr int kButtonWidth = 11;

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The spelling on disk of the entry of `dir` (file or directory) whose name
// equals `name` ignoring ASCII case; the exact spelling wins.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
    // Directories and hidden entries are included, so a name typed in another case is matched even
    // when the dialog's own list leaves it out. Nothing is returned when the directory cannot be
    // listed.
    ListOptions all;
    all.directories = true;
    all.hidden = true;
    std::vector<FileListEntry> entries;
    if (!ListFiles(dir, name, all, &entries, nullptr)) return std::nullopt;
    std::optional<std::string> found;
    for (const FileListEntry& e : entries) {
        if (e.name == name) return e.name;
        if (!found && CompareNamesIgnoringCase(e.name, name) == 0) found = e.name;
    }
    return found;
}

// Directory and wildcard are joined by plain concatenation, so the directory must end in a slash.
std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

TFileDialog::TFileDialog(std::string_view wildcard, std::string_view title,
                         std::string_view input_name, uint16_t fd_options, uint8_t history_id,
                         uint16_t help_ctx)
    : TDialog(TRect(0, 0, kWidth, kHeight), title),
      directory_(WithSlash(ExpandPath(CurrentDirectory()))),
      wildcard_(wildcard) {
    options |= ofCentered;
    helpCtx = help_ctx;

    // The name line comes first because the label and the history button take a pointer to it;
    // likewise the scroll bar precedes the list.
    file_name = Insert(std::make_unique<TFileInputLine>(TRect(3, 3, 43, 4), kFileNameMax));
    Insert(
        std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(input_name), 3), input_name, file_name));
    Insert(std::make_unique<THistory>(TRect(43, 3, 46, 4), file_name, history_id));
    TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 43, 15)));
    file_list = Insert(std::make_unique<TFileListBox>(TRect(3, 6, 43, 14), bar));
    const std::string& files = UiText(UiTextId::kFilesLabel);
    Insert(std::make_unique<TLabel>(TRect(2, 5, 3 + CStrLen(files), 6), files, file_list));

    struct Choice {
        uint16_t option;
        UiTextId text;
        uint16_t command;
    };
    // Option 0 marks the button that is present whatever the caller asks for. The first button
    // that is inserted becomes the default one.
    const Choice choices[] = {
        {fdOpenButton, UiTextId::kOpenButton, cmFileOpen},
        {fdOKButton, UiTextId::kOkButton, cmFileOpen},
        {fdReplaceButton, UiTextId::kReplaceButton, cmFileReplace},
        {fdClearButton, UiTextId::kClearButton, cmFileClear},
        {0, UiTextId::kCancelButton, cmCancel},
        {fdHelpButton, UiTextId::kHelpButton, cmHelp},
    };
    int count = 0;
    for (const Choice& c : choices)
        if (c.option == 0 || (fd_options & c.option)) ++count;
    // Four buttons three rows apart start at rows 3, 6, 9 and 12. Six must close up to two rows,
    // the last at 13 ending at 15, just above the information pane at 16.
    const int step = count <= 4 ? 3 : 2;
    int y = 3;
    bool first = true;
    for (const Choice& c : choices) {
        if (c.option != 0 && !(fd_options & c.option)) continue;
        Insert(std::make_unique<TButton>(TRect(kButtonX, y, kButtonX + kButtonWidth, y + 2),
                                         UiText(c.text), c.command, first ? bfDefault : bfNormal));
        first = false;
        y += step;
    }
    info_pane = Insert(std::make_unique<TFileInfoView>(TRect(1, 16, kWidth - 1, 18)));
    file_name->data = DiskNameToText(wildcard_);
    file_name->Select();
    if (!(fd_options & fdNoLoadDir)) ReadDirectory();
}

// When the directory can't be read, the list is emptied but the heading still names the place that
// was tried.
void TFileDialog::ReadDirectory() {
    if (!ChangeListing(directory_, wildcard_)) {
        file_list->SetEntries(TFileCollection());
        info_pane->SetHeading(directory_ + wildcard_);
    }
}

// Reads into a local collection first, so an unreadable directory leaves the old directory,
// wildcard and list as they were. A listing cut short for size is still shown, after a warning.
bool TFileDialog::ChangeListing(const std::string& dir, const std::string& wildcard) {
    std::string d = ExpandPath(dir, directory_);
    // The root already is a slash; a second one would give "//".
    if (d != "/") d += '/';
    TFileCollection entries;
    const ReadDirResult r = ReadFileCollection(d, wildcard, true, &entries);
    if (r == ReadDirResult::kUnreadable) {
        ShowMessage(UiText(UiTextId::kInvalidDrive), mfError | mfOKButton);
        return false;
    }
    directory_ = d;
    wildcard_ = wildcard;
    if (r == ReadDirResult::kTooMany)
        ShowMessage(UiText(UiTextId::kTooManyFiles), mfWarning | mfOKButton);
    file_list->SetEntries(std::move(entries));
    info_pane->SetHeading(directory_ + wildcard_);
    return true;
}

// Builds the full path from the name line, in the bytes used on disk. A wildcard or a directory
// comes back as it is; any other name may gain an extension and takes the spelling of an existing
// entry.
std::string TFileDialog::GetFileName() const {
    const std::string text = Trim(file_name->data);
    std::string raw = TextToDiskName(text);
    // A name taken from the list keeps its bytes even where the screen could
    // not show them.
    const TFileListBox* list = file_list;
    // An empty list has no focused entry to look at.
    if (list->range > 0 && list->focused < list->range) {
        const TSearchRec& r = list->Entries().At(static_cast<std::size_t>(list->focused));
        if (!r.IsDirectory() && DiskNameToText(r.name) == text) raw = r.name;
    }
    std::string path = ExpandPath(raw, directory_);
    std::string dir, name;
    SplitPath(path, &dir, &name);
    if (name.empty() || HasWildcards(name)) return path;
    // This lookup precedes the extension step so that "docs" typed for a directory "Docs" is
    // recognised as one and returned below.
    if (!FileExists(path) && !IsDirectory(path)) {
        if (std::optional<std::string> found = FindEntry(dir, name)) {
            name = *found;
            path = dir + name;
        }
    }
    if (IsDirectory(path)) return path;
    if (name.back() == '.') {
        name.pop_back();  // "NAME." asks for no extension
    } else if (name.find('.') == std::string::npos) {
        // The extension of the first wildcard of a list: the usual kind.
        const std::string_view first = FirstWildcard(wildcard_);
        // With "*.DIC;*.TXT" the first part is "*.DIC", so "words" becomes "words.DIC". "*.*" adds
        // nothing, as its extension is itself a wildcard.
        const std::size_t dot = first.rfind('.');
        if (dot != std::string::npos && !HasWildcards(first.substr(dot + 1)) &&
            dot + 1 < first.size())
            name += first.substr(dot);
    }
    // Looked up again because the name may have changed: "words.DIC" becomes "words.dic" if that
    // is what the disk holds.
    if (std::optional<std::string> found = FindEntry(dir, name)) name = *found;
    return dir + name;
}

// The directory must exist but the file need not, so a new name passes.
bool TFileDialog::CheckFileName(const std::string& path) const {
    std::string dir, name;
    SplitPath(path, &dir, &name);
    if (!IsDirectory(dir)) {
        ShowMessage(UiText(UiTextId::kInvalidDrive), mfError | mfOKButton);
        return false;
    }
    // The cast matters where char is signed: bytes of 0x80 and above would be negative and count
    // as control characters.
    const bool bad_char = std::any_of(name.begin(), name.end(),
                                      [](char c) { return static_cast<uint8_t>(c) < 0x20; });
    if (name.empty() || name.size() > kFileNameMax || bad_char) {
        ShowMessage(UiText(UiTextId::kInvalidFileName), mfError | mfOKButton);
        return false;
    }
    return true;
}

// Besides answering, this acts: a wildcard or a directory changes the listing and gives false,
// which keeps the dialog open. cmFileInit never gives true; it serves only to trigger that
// relisting. The history is recorded only for an accepted name.
bool TFileDialog::Valid(uint16_t command) {
    if (command == cmValid || command == cmCancel) return TDialog::Valid(command);
    if (!TDialog::Valid(command)) return false;
    const std::string path = GetFileName();
    std::string dir, name;
    SplitPath(path, &dir, &name);
    if (HasWildcards(name)) {
        ChangeListing(dir, name);
        file_name->SelectAll(true);
        return false;
    }
    if (IsDirectory(path)) {
        if (ChangeListing(path, wildcard_)) file_name->SetText(DiskNameToText(wildcard_));
        return false;
    }
    if (command == cmFileInit || !CheckFileName(path)) return false;
    Message(this, evBroadcast, cmRecordHistory, nullptr);
    return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                EndModal(event.message.command);
                ClearEvent(event);
                break;
            default:
                break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        ClearEvent(event);
        // A double click is turned into cmOK, which the base dialog handles as an ordinary
        // confirmation.
        PutEvent(TEvent::Command(cmOK));
    }
}

void TFileDialog::GetData(std::span<uint8_t> rec) {
    if (rec.size() < DataSize()) throw std::length_error("data record too short for a file name");
    // For "/a/B.DIC" the first byte is 8, the next eight hold the path and the rest of the record
    // is zeroed, so no old bytes remain.
    const std::string full = GetFileName().substr(0, kFileNameMax);
    rec[0] = static_cast<uint8_t>(full.size());
    std::copy(full.begin(), full.end(), rec.begin() + 1);
    std::fill(rec.begin() + 1 + static_cast<std::ptrdiff_t>(full.size()),
              rec.begin() + static_cast<std::ptrdiff_t>(DataSize()), uint8_t{0});
}

void TFileDialog::SetData(std::span<const uint8_t> rec) {
    TDialog::SetData(rec);
    // A record holding a wildcard is a request for a listing; Valid is called for that effect and
    // its result is ignored.
    if (!file_name->data.empty() && HasWildcards(file_name->data)) {
        Valid(cmFileInit);
        file_name->Select();
    }
}

}  // namespace mtw
