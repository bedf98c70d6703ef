#pragma once
// The framework's own texts, in the Polish translation this system uses. They
// are kept together so that a reader sees the whole wording at once; each is
// returned as Mazovia bytes.

#include <string>

namespace mtw {

enum class UiTextId {
    kNoHelp,      // help viewer, context without a topic
    kFilesLabel,  // file dialog: the list's label
    kOpenButton,  // file dialog buttons
    kOkButton,
    kReplaceButton,
    kClearButton,
    kCancelButton,
    kHelpButton,
    kTooManyFiles,  // file dialog messages
    kInvalidDrive,
    kInvalidFileName,
    kDirectory,  // information pane, in place of a directory's size
};

const std::string& UiText(UiTextId id);

// Three-letter month names for the file information pane, 1 to 12.
const std::string& UiMonth(int month);

}  // namespace mtw
