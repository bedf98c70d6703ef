/*
 * Lets the student pick one test from a listed folder, with no way to type a path. ReadDirectory
 * fills the list through CzytajKatalog, which also sets Directory; the list keeps the focused
 * entry's name in Nazwa, and GetFileName joins the two into the full path that GetData hands to
 * the caller. The pane shows the folder with the wildcard and one formatted line for the focused
 * entry. A folder has to be read before the cmValid check, which refuses an empty list.
 */
#include "student/otworz_u.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/commands.h"
#include "platform/ui/draw_buffer.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/label.h"
#include "platform/ui/msghook.h"
#include "platform/ui/scroll_bar.h"
#include "polish/plstd.h"

namespace mtw::zdajacy {

// Kept in Mazovia with January at index 0; OpisPliku converts the name together with the rest of
// the date.
const std::array<std::string, 12> Month = {
    MZ("Styczeń"),  MZ("Luty"),     MZ("Marzec"),   MZ("Kwiecień"), MZ("Maj"),      MZ("Czerwiec"),
    MZ("Lipiec"),   MZ("Sierpień"), MZ("Wrzesień"), MZ("Październik"), MZ("Listopad"), MZ("Grudzień"),
};

// The date is padded after PS, so its width counts bytes as displayed: at one byte per letter "31
// Październik 2024" fills the 19 exactly (2+1+11+1+4). A name over 12 or a size over 9 characters
// is kept whole and pushes the rest to the right. A month outside 1..12 is left out.
std::string OpisPliku(const TSearchRec& rec) {
    std::string data = std::to_string(rec.time.day) + ' ';
    if (rec.time.month >= 1 && rec.time.month <= 12) data += Month[rec.time.month - 1];
    data += ' ' + std::to_string(rec.time.year);
    data = PS(plMazovia, data);
    data.resize(19, ' ');
    std::string name = DiskNameToText(rec.name);
    if (name.size() < 12) name.resize(12, ' ');
    std::string size = std::to_string(rec.size);
    if (size.size() < 9) size.resize(9, ' ');
    char czas[16];
    std::snprintf(czas, sizeof czas, " %2d:%02d", rec.time.hour % 100, rec.time.minute % 100);
    return " " + name + " " + size + " " + data + czas;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* bar) : TFileListBox(bounds, bar) {
    h_scroll_bar = nullptr;
    v_scroll_bar = bar;
    UpdateBars();
}

void TFileList::PokazPliki(TFileCollection entries) {
    // Cleared before the new entries go in: an empty listing then leaves no name from the previous
    // one, and a FocusItem call made while they are set can still fill it.
    Nazwa.clear();
    SetEntries(std::move(entries));
    int widest = 0;
    for (int i = 0; i < range; ++i) widest = std::max(widest, static_cast<int>(GetText(i, 255).size()));
    SetColumns(1, widest);
    DrawView();
}

void TFileList::FocusItem(int item) {
    // An index outside the entries, as in an empty list, leaves Nazwa as it was.
    if (item >= 0 && item < static_cast<int>(Entries().Count()))
        Nazwa = Entries().At(static_cast<std::size_t>(item)).name;
    TFileListBox::FocusItem(item);
}

void TFileInfoPane::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(1) & 0xFF);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, size.x);
        if (y == 0) {
            b.MoveStr(1, PS(plMazovia, DiskNameToText(Naglowek)), color, size.x - 1);
        } else if (y == 1 && !Entry().name.empty()) {
            b.MoveStr(0, OpisPliku(Entry()), color, size.x);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

TOpenDialog::TOpenDialog(std::string_view AWildCard, std::string_view ATitle,
                         std::string_view /*InputName*/, uint16_t AOptions, uint8_t /*HistoryId*/,
                         uint16_t Pom)
    : TDialog(TRect(0, 1, 70, 20), ATitle), WildCard(AWildCard) {
    // The order of the inserts matters: the list needs the bar, the label needs the list, and
    // ReadDirectory writes to both the list and the pane.
    options |= ofCentered;
    helpCtx = Pom;
    TScrollBar* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 55, 15)));
    FileList = Insert(std::make_unique<TFileList>(TRect(3, 3, 55, 14), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 29, 3), "~W~ybierz test do odczytania", FileList));
    Insert(std::make_unique<TButton>(TRect(56, 3, 67, 5), PS(plMazovia, MZ("~O~twórz")), cmFileOpen,
                                     bfDefault));
    Insert(std::make_unique<TButton>(TRect(56, 6, 67, 8), "Anuluj", cmCancel, bfNormal));
    Insert(std::make_unique<TButton>(TRect(56, 9, 67, 11), "Pomoc", cmHelp, bfNormal));
    InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 69, 18)));
    FileList->Select();
    if (!(AOptions & fdNoLoadDir)) ReadDirectory();
}

ReadDirResult TOpenDialog::CzytajKatalog(const std::string& dir, TFileCollection& pliki) {
    Directory = ExpandPath(dir);
    // GetFileName and the pane's heading rely on the closing slash: "/lab/testy" becomes
    // "/lab/testy/", while "/" stays as it is.
    if (Directory.empty() || Directory.back() != '/') Directory += '/';
    return ReadFileCollection(Directory, WildCard, false, &pliki);
}

void TOpenDialog::ReadDirectory() {
    TFileCollection pliki;
    const std::string& testy = CurrentSettings().tests_dir;
    // Stays kOk when a set-id run has no tests folder set: nothing is read, the list is empty and
    // Valid refuses the dialog.
    ReadDirResult r = ReadDirResult::kOk;
    // The tests folder may be the set-id group's alone.
    if (const GroupRights group; RunningSetId()) {
        // Installed set-id, the program lists the lab's tests folder only,
        // as its setting file names it: a test the student put into the
        // current folder would be taken with the group's results.
        Directory.clear();
        if (!testy.empty()) r = CzytajKatalog(testy, pliki);
    } else {
        r = CzytajKatalog(CurrentDirectory(), pliki);
        // A lab whose seats start the program in the student's own folder
        // names the tests' folder in its settings.
        if (pliki.Count() == 0 && r != ReadDirResult::kTooMany && !testy.empty())
            r = CzytajKatalog(testy, pliki);
    }
    // The group object went out of scope with the if statement, so the message box does not run
    // under it.
    if (r == ReadDirResult::kTooMany) ShowMessage(MZ("Za dużo plików."), mfWarning | mfOKButton);
    InfoPane->Naglowek = Directory + WildCard;
    FileList->PokazPliki(std::move(pliki));
    InfoPane->DrawView();
}

bool TOpenDialog::Valid(uint16_t command) {
    if (command == cmValid) {
        if (FileList->range > 0) return TDialog::Valid(command);
        ShowMessage(MZ("Brak plików w domyśnym katalogu!"), mfError | mfOKButton);
        return false;
    }
    return TDialog::Valid(command);
}

void TOpenDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // The button ends the dialog with cmFileOpen and a double click with cmOK; OdczytajTest
    // compares the result only with cmCancel, so both count as a choice.
    if (event.what == evCommand && event.message.command == cmFileOpen) {
        EndModal(cmFileOpen);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        ClearEvent(event);
        EndModal(cmOK);
    }
}

std::string TOpenDialog::GetFileName() const {
    // Only an entry of the folder listed: never a path of its own.
    const std::string& n = FileList->Nazwa;
    if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos) return {};
    return ExpandPath(FileList->Nazwa, Directory);
}

void TOpenDialog::GetData(std::span<uint8_t> rec) {
    std::fill(rec.begin(), rec.end(), uint8_t{0});
    if (rec.empty()) return;
    // The length must fit in one byte and the text behind it: a 256-byte record holds up to 255
    // bytes of path. "/t/A.MTW" gives rec[0] = 8 and the path in bytes 1 to 8; with no name chosen
    // the record stays all zeros.
    const std::string full = GetFileName().substr(0, std::min<std::size_t>(255, rec.size() - 1));
    rec[0] = static_cast<uint8_t>(full.size());
    std::copy(full.begin(), full.end(), rec.begin() + 1);
}

void TOpenDialog::SetData(std::span<const uint8_t>) {}

}  // namespace mtw::zdajacy
