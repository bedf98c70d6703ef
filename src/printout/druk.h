#pragma once
// The printing object: puts the print lists of the questions on pages of 64
// lines of 80 columns, with a banner at the top of every page and the page
// number centred on its last line. A question that fits on a page is never
// split; a longer one runs on past the page's end and the next question
// starts a new page.
//
// Every write goes to the printer port at once and is checked. After the
// first failure nothing more is sent and the object reports the reason; the
// caller stops the printout. Nothing here touches the test being printed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/liniadruk.h"
#include "platform/base/printer.h"

namespace mtw {

class TDruk {
  public:
    // Takes over the list `L` (it becomes empty) and the open port, and sends
    // the control set's start sequences. Check ok() afterwards.
    TDruk(PLiniaDruk& L, std::unique_ptr<PrinterPort> port);
    // Finishes the printout if Done was not called.
    ~TDruk();
    TDruk(const TDruk&) = delete;
    TDruk& operator=(const TDruk&) = delete;

    // Releases the list held so far and takes over `L` (it becomes empty).
    void AddLinia(PLiniaDruk& L);
    // Prints the list held. False once the printer failed.
    bool Drukuj();
    // Page geometry and banner.
    void Zeruj();
    // Finishes the last page and closes the port. False when the printout
    // failed at any point.
    bool Done();

    bool ok() const { return error_.empty(); }
    // Why the printout failed (UTF-8), empty while all is well.
    const std::string& error() const { return error_; }

    uint16_t NrStrony() const { return NrStrony_; }
    // The width the questions are laid out for.
    uint8_t SzerokoscLinii() const { return DlLini; }

  private:
    void Send(std::string_view s);
    void NowaLinia();
    void DrukujLinie(std::string_view s);
    int PodajIloscLini();
    void NowaStrona();
    std::string LiniaNumeru() const;

    PLiniaDruk Linia;
    const TLiniaDruk* Current = nullptr;
    uint8_t DlLini = 80;
    uint16_t DlStrony = 64;
    uint16_t BLinia = 1;
    int PLini = 1;
    std::unique_ptr<PrinterPort> PR;
    bool PierwszyRaz = true;
    std::string EndPage;
    std::string StartPage;
    uint16_t NrStrony_ = 1;
    bool done_ = false;
    std::string error_;
};

}  // namespace mtw
