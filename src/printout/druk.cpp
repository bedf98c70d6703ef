#include "printout/druk.h"

#include <algorithm>

#include "platform/base/mazovia.h"
#include "printout/druktype.h"

namespace mtw {

TDruk::TDruk(PLiniaDruk& L, std::unique_ptr<PrinterPort> port) : PR(std::move(port)) {
    AddLinia(L);
    Zeruj();
    if (!PR) error_ = "brak drukarki";
    PierwszyRaz = true;
    Send(Znaki.Init);
    Send(Znaki.StartPage);
    // The banner's two lines are counted now although it is sent only with
    // the first question.
    BLinia += 2;
    NrStrony_ = 1;
}

TDruk::~TDruk() {
    if (!done_) Done();
}

void TDruk::Zeruj() {
    DlLini = 80;
    DlStrony = 64;
    BLinia = 1;
    PLini = 1;
    EndPage.clear();
    StartPage = MZ("Pracownia Sprawdzianów") + " v. 3.00\r\n\r\n";
}

void TDruk::AddLinia(PLiniaDruk& L) {
    Linia = std::move(L);
    Current = nullptr;
}

void TDruk::Send(std::string_view s) {
    if (!error_.empty() || s.empty()) return;
    if (!PR->Write(s)) error_ = PR->error();
}

void TDruk::NowaLinia() {
    Send(Znaki.EndLine);
    Send(Znaki.StartLine);
    ++BLinia;
    PLini = 1;
}

void TDruk::DrukujLinie(std::string_view s) {
    // What does not fit into the line's columns is dropped; what does goes
    // to the printer in one piece.
    if (s.empty() || PLini > DlLini) return;
    const std::size_t miesci = static_cast<std::size_t>(DlLini - PLini) + 1;
    const std::size_t n = std::min(s.size(), miesci);
    Send(s.substr(0, n));
    PLini += static_cast<int>(n);
}

int TDruk::PodajIloscLini() {
    int n = 0;
    for (; Current; Current = Current->Next.get())
        if (Current->Command == TLiniaDruk::kNowaLinia) ++n;
    return n;
}

std::string TDruk::LiniaNumeru() const {
    std::string nr = std::to_string(NrStrony_);
    int blanks = (static_cast<int>(DlLini) - static_cast<int>(nr.size()) - 4) / 2;
    return std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') + "- " + nr + " -";
}

void TDruk::NowaStrona() {
    while (BLinia < DlStrony) NowaLinia();
    DrukujLinie(LiniaNumeru());
    BLinia = 3;
    PLini = 1;
    Send(Znaki.EndPage);
    Send(Znaki.StartPage);
    Send(StartPage);
    ++NrStrony_;
}

bool TDruk::Drukuj() {
    if (!error_.empty()) return false;
    Current = Linia.get();
    int n = PodajIloscLini();
    // A page that holds nothing yet takes even a question longer than a page:
    // breaking there would only leave an empty numbered page behind and send
    // the banner twice.
    const bool strona_pusta = BLinia == 3;
    if (BLinia + n > DlStrony && !strona_pusta) NowaStrona();
    if (PierwszyRaz) {
        Send(StartPage);
        PierwszyRaz = false;
    }
    for (const TLiniaDruk* e = Linia.get(); e; e = e->Next.get()) {
        if (e->Command == TLiniaDruk::kNowaLinia)
            NowaLinia();
        else
            DrukujLinie(e->Name);
    }
    if (BLinia + 2 < DlStrony) {
        NowaLinia();
        NowaLinia();
    }
    return error_.empty();
}

bool TDruk::Done() {
    if (done_) return error_.empty();
    done_ = true;
    if (PR) {
        while (BLinia < DlStrony) {
            Send(Znaki.EndLine);
            Send(Znaki.StartLine);
            ++BLinia;
        }
        Send(LiniaNumeru());
        Send(Znaki.EndPage);
        // Closing also waits for a print command; its failure counts too.
        if (!PR->Close() && error_.empty()) error_ = PR->error();
    }
    Linia.reset();
    Current = nullptr;
    return error_.empty();
}

}  // namespace mtw
