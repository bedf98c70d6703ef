/*
 * Builds the gallery's menu bar, status line, clock and heap view, and carries out the menu
 * commands. Menu items and status keys only name commands; the program passes what it receives to
 * HandleMenuCommand, which runs a modal dialog or switches the save command. Help takes another
 * path: ShowHelp looks at events as they are fetched, before any view handles them. The dialogs
 * run on TProgram::deskTop, so the program has to be initialised before they are used.
 */
#include "gallery_menus.h"

#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/clockview.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/heapview.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/label.h"
#include "platform/ui/menubar.h"
#include "platform/ui/msghook.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sortedlistbox.h"
#include "platform/ui/static_text.h"
#include "platform/ui/statusline.h"

namespace gallery {

using namespace mtw;

namespace {

// Help contexts of the gallery; its help file has a topic for each.
enum : uint16_t {
    // A context does two jobs: Hint turns it into the status line's text, and ShowHelp hands it to
    // the help window as the topic to open. A new value therefore needs a case in Hint and a topic
    // in the help file.
    hcSystem = 1,
    hcAbout = 2,
    hcFiles = 10,
    hcOpenFile = 11,
    hcSaveAs = 12,
    hcToggleSave = 13,
    hcQuit = 14,
    hcWindows = 20,
    hcDialog = 21,
    hcList = 22,
    hcZoom = 23,
    hcNext = 24,
    hcClose = 25,
    hcMore = 26,
    hcFileDialog = 30,
    hcListDialog = 31,
};

// Borrowed pointers: the program owns both views once they are inserted. They are null until
// AddClockAndHeap has run.
TClockView* clock_view = nullptr;
THeapView* heap_view = nullptr;
// True while ShowHelp is at work, its error message included, so that F1 can't open a second help
// window over the first.
bool help_in_use = false;

class GalleryStatusLine : public TStatusLine {
  public:
    using TStatusLine::TStatusLine;

    // A context without a case gets an empty hint.
    std::string Hint(uint16_t ctx) override {
        switch (ctx) {
            case hcSystem:
                return MZ("O galerii");
            case hcAbout:
                return MZ("Kilka słów o galerii");
            case hcFiles:
                return MZ("Okna dialogowe plików");
            case hcOpenFile:
                return MZ("Wybór pliku do otwarcia");
            case hcSaveAs:
                return MZ("Zapis pod nową nazwą (szare, gdy zablokowane)");
            case hcToggleSave:
                return MZ("Blokuje i odblokowuje polecenie zapisu");
            case hcQuit:
                return MZ("Zakończenie galerii");
            case hcWindows:
                return MZ("Okna na pulpicie");
            case hcDialog:
                return MZ("Dialog ze wszystkimi kontrolkami");
            case hcList:
                return MZ("Lista z wyszukiwaniem po pierwszych literach");
            case hcZoom:
                return MZ("Powiększa okno lub przywraca jego rozmiar");
            case hcNext:
                return MZ("Następne okno pulpitu");
            case hcClose:
                return MZ("Zamyka okno");
            case hcMore:
                return MZ("Podmenu w podmenu");
            case hcFileDialog:
                return MZ("Wybierz plik lub katalog i naciśnij Enter");
            case hcListDialog:
                return MZ("Pisz pierwsze litery, by znaleźć owoc");
            default:
                return {};
        }
    }
};

// Runs a centred box with one OK button and returns when it is closed. The text has 44 columns and
// 3 rows (3 to 47, 2 to 5), and both strings must already be in Mazovia.
void ShowText(const std::string& title, const std::string& text) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 9), title);
    d->options |= ofCentered;
    d->Insert(std::make_unique<TStaticText>(TRect(3, 2, 47, 5), text));
    d->Insert(std::make_unique<TButton>(TRect(20, 6, 30, 8), MZ("O~K~"), cmOK, bfDefault));
    // ValidView hands back null when the dialog can't be used; the text is then not shown.
    if (auto v = TProgram::application->ValidView(std::move(d)))
        TProgram::deskTop->ExecView(v.get());
}

// Runs the file dialog for saving or opening, then shows the chosen path with the command that
// ended the dialog. No file is read or written here.
void OpenFileDialog(bool save) {
    const uint16_t options = save ? (fdOKButton | fdReplaceButton | fdClearButton | fdHelpButton)
                                  : (fdOpenButton | fdHelpButton);
    auto d = TProgram::application->ValidView(std::make_unique<TFileDialog>(
        "*.MTW", save ? MZ("Zapis testu") : MZ("Odczyt testu"),
        save ? MZ("~Z~apisz test w pliku:") : MZ("~O~dczytaj test z pliku:"), options, 100,
        hcFileDialog));
    if (!d) return;
    const uint16_t result = TProgram::deskTop->ExecView(d.get());
    // Only cancelling is dropped. The other buttons' commands go on to the box below, which prints
    // their number.
    if (result == cmCancel) return;
    std::vector<uint8_t> rec(d->DataSize());
    d->GetData(rec);
    // The record is a length byte followed by the path, so a first byte of 5 takes bytes 1 to 5.
    // The path is in the disk's form and needs DiskNameToText before it is shown.
    const std::string path(rec.begin() + 1, rec.begin() + 1 + rec[0]);
    ShowText(MZ("Wybrany plik"),
             DiskNameToText(path) + "\r(" + MZ("polecenie ") + std::to_string(result) + ")");
}

void OpenListDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 44, 17), MZ("Lista"));
    d->options |= ofCentered;
    d->helpCtx = hcListDialog;
    // The scroll bar goes in before the list, because the list's constructor needs the pointer to
    // it. The label comes after the list for the same reason.
    TScrollBar* bar = d->Insert(std::make_unique<TScrollBar>(TRect(31, 3, 32, 14)));
    auto* list = d->Insert(std::make_unique<TSortedListBox>(TRect(3, 3, 31, 14), 1, bar));
    std::vector<std::string> fruit;
    for (const char* f :
         {"jabłko",   "gruszka", "śliwka",    "wiśnia",    "czereśnia", "morela",   "brzoskwinia",
          "malina",   "jeżyna",  "agrest",    "porzeczka", "truskawka", "poziomka", "borówka",
          "żurawina", "pigwa",   "jarzębina", "orzech",    "kasztan",   "winogrono"})
        fruit.push_back(Utf8ToMazovia(f));
    list->NewList(std::move(fruit));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), MZ("~O~woce"), list));
    d->Insert(std::make_unique<TButton>(TRect(33, 3, 43, 5), MZ("O~K~"), cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(33, 6, 43, 8), MZ("Anuluj"), cmCancel, bfNormal));
    list->Select();
    auto v = TProgram::application->ValidView(std::move(d));
    if (!v) return;
    // The dialog is still owned by v after the run, so its data and the list pointer can be used
    // until the end of the function.
    if (TProgram::deskTop->ExecView(v.get()) == cmOK) {
        std::vector<uint8_t> rec(v->DataSize());
        v->GetData(rec);
        // The index of the chosen row is stored low byte first: bytes 3 and 1 would give 259.
        const int chosen = rec[0] | rec[1] << 8;
        ShowText(MZ("Wybrano"), list->GetText(chosen, 255));
    }
}

}  // namespace

// Takes the command of the controls dialog as a parameter because the caller defines and handles
// it; HandleMenuCommand returns false for it.
std::unique_ptr<TView> MakeMenuBar(TRect r, uint16_t open_dialog_command) {
    // Keeps only the top row: an area from (0, 0) to (80, 25) becomes (0, 0) to (80, 1).
    r.b.y = r.a.y + 1;
    auto menu = std::make_unique<TMenu>(
        TSubMenu("~\xF0~", kbNoKey, hcSystem)
            .Item(MZ("~O~ galerii..."), cmAbout, kbNoKey, hcAbout) +
        TSubMenu(MZ("~P~liki"), kbAltP, hcFiles)
            .Item(MZ("~O~twórz..."), cmOpenFile, kbF3, hcOpenFile, "F3")
            .Item(MZ("~Z~apisz jako..."), cmSaveAs, kbF4, hcSaveAs, "F4")
            .Item(MZ("~B~lokuj zapis"), cmToggleSave, kbNoKey, hcToggleSave)
            .Line()
            .Item(MZ("~K~oniec"), cmQuit, kbAltX, hcQuit, "Alt-X") +
        TSubMenu(MZ("~O~kna"), kbAltO, hcWindows)
            .Item(MZ("~D~ialog kontrolek..."), open_dialog_command, kbF2, hcDialog, "F2")
            .Item(MZ("~L~ista..."), cmList, kbCtrlF9, hcList, "Ctrl-F9")
            .Line()
            .Item(MZ("~P~owiększ"), cmZoom, kbF5, hcZoom, "F5")
            .Item(MZ("~N~astępne"), cmNext, kbF6, hcNext, "F6")
            .Item(MZ("~Z~amknij"), cmClose, kbAltF3, hcClose, "Alt-F3")
            .Line()
            .Sub(TSubMenu(MZ("~W~ięcej"), kbNoKey, hcMore)
                     .Item(MZ("~P~ierwsze"), cmMore1, kbNoKey, hcMore)
                     .Item(MZ("~D~rugie"), cmMore2, kbNoKey, hcMore)));
    return std::make_unique<TMenuBar>(r, std::move(menu));
}

std::unique_ptr<TView> MakeStatusLine(TRect r) {
    // Keeps only the bottom row: in an area 25 rows high, that is from 24 to 25.
    r.a.y = r.b.y - 1;
    std::vector<TStatusDef> defs;
    // The range 0 to 0xFFFF takes in every 16-bit help context, so this one definition serves all
    // views. The entries made with Key bind a key without showing text; Ctrl-F5 is bound here and
    // not in the menus.
    defs.push_back(TStatusDef(0, 0xFFFF)
                       .Item(MZ("~Alt-X~ Koniec"), kbAltX, cmQuit)
                       .Item(MZ("~F1~ Pomoc"), kbF1, cmHelp)
                       .Item(MZ("~F10~ Menu"), kbF10, cmMenu)
                       .Key(kbAltF3, cmClose)
                       .Key(kbF5, cmZoom)
                       .Key(kbCtrlF5, cmResize)
                       .Key(kbF6, cmNext));
    return std::make_unique<GalleryStatusLine>(r, std::move(defs));
}

// Call it after the menu bar and status line are in place, since both views lie over the right end
// of those rows. On an 80 by 25 screen the clock takes columns 71 to 80 of the top row, and the
// heap view columns 72 to 79 of the bottom one.
void AddClockAndHeap(TProgram& app) {
    TRect r = app.GetExtent();
    r.a.x = r.b.x - 9;
    r.b.y = r.a.y + 1;
    clock_view = app.Insert(std::make_unique<TClockView>(r));
    r = app.GetExtent();
    r.b.x -= 1;
    r.a.x = r.b.x - 7;
    r.a.y = r.b.y - 1;
    heap_view = app.Insert(std::make_unique<THeapView>(r));
}

// The null checks let idle passes run before the views exist.
void UpdateClockAndHeap() {
    if (clock_view) clock_view->Update();
    if (heap_view) heap_view->Update();
}

bool HandleMenuCommand(uint16_t command) {
    switch (command) {
        case cmAbout:
            ShowText(MZ("O galerii"),
                     MZ("\x03Galeria kontrolek\r\x03szkieletu okienkowego systemu."));
            return true;
        case cmOpenFile:
            OpenFileDialog(false);
            return true;
        case cmSaveAs:
            OpenFileDialog(true);
            return true;
        case cmToggleSave:
            // The state is kept in the framework's command set, so the "Zapisz jako" item and its
            // F4 key follow it with no flag here.
            if (TView::CommandEnabled(cmSaveAs))
                TView::DisableCommand(cmSaveAs);
            else
                TView::EnableCommand(cmSaveAs);
            return true;
        case cmList:
            OpenListDialog();
            return true;
        case cmMore1:
        case cmMore2:
            ShowText(MZ("Podmenu"), command == cmMore1 ? MZ("Pierwsze") : MZ("Drugie"));
            return true;
        // False tells the caller to leave the event uncleared.
        default:
            return false;
    }
}

bool ShowHelp(TEvent& event) {
    // While help is open the event is left as it is, for the help window's own modal loop, which
    // fetches its events through the same hook.
    if (event.what != evCommand || event.message.command != cmHelp || help_in_use) return false;
    help_in_use = true;
    // Read before the help window opens, while the focus is still where F1 was pressed.
    const uint16_t context = TProgram::application->GetHelpCtx();
    auto file = THelpFile::Open(JoinPath(ProgramDirectory(), "GALLERY.HLP"));
    if (!file) {
        // The window gets a bare pointer to the file. As w lives only within this branch, it is
        // destroyed before file is.
        ShowMessage(MZ("Nie mogę otworzyć pliku z pomocą"), mfError | mfOKButton);
    } else if (auto w = TProgram::application->ValidView(
                   std::make_unique<THelpWindow>(file->get(), context, MZ("Pomoc")))) {
        // On the program itself, so that it opens over an open menu too.
        TProgram::application->ExecView(w.get());
    }
    help_in_use = false;
    // Cleared even when the help file could not be opened, so that the command isn't handled a
    // second time.
    TProgram::application->ClearEvent(event);
    return true;
}

void InstallMessageBoxes() {
    static const char* const kTitles[] = {"Ostrzeżenie", "Błąd", "Informacja", "Potwierdzenie"};
    // The low two bits of options pick the title, so the order of kTitles matters: 1 gives "Błąd"
    // and 3 "Potwierdzenie". Without a desktop there is nothing to run a box on, and the message
    // is answered with cmCancel.
    SetMessageHandler([](const std::string& text, uint16_t options) -> uint16_t {
        if (!TProgram::deskTop) return cmCancel;
        ShowText(Utf8ToMazovia(kTitles[options & 3]), text);
        return cmOK;
    });
}

}  // namespace gallery
