/*
 * Builds the dialog for one question and converts a question to and from a flat byte record.
 * DoRekordu and ZRekordu rely on the same field offsets, so a change to one must be made in the
 * other. On closing, Valid first checks the points and only then tidies the input lines in place,
 * so a refused dialog keeps what was typed.
 */
#include "model/tstwyb.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/mazovia.h"
#include "polish/plstd.h"
#include "views/count.h"
#include "views/cosinputline.h"
#include "views/odmowa.h"
#include "views/ok_anuluj.h"
#include "views/pktline.h"
#include "views/tytul.h"

namespace mtw {
namespace {

constexpr std::size_t kTekst = 256;

// Text beyond kMaxStr characters is cut. Bytes after the text are not touched; they are zero
// because DoRekordu starts from a zeroed record.
void PutText(std::span<uint8_t> r, std::size_t at, const std::string& s) {
    const std::size_t n = std::min<std::size_t>(s.size(), kMaxStr);
    r[at] = static_cast<uint8_t>(n);
    std::copy_n(s.begin(), n, r.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

std::string GetText(std::span<const uint8_t> r, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(r.data()) + at + 1, r[at]);
}

}  // namespace

TTstWybRekord DoRekordu(const Pytanie& p) {
    TTstWybRekord r{};
    PutText(r, 0, p.Pytanie);
    for (std::size_t i = 0; i < 4; ++i) {
        // Answer i starts at 256 + i * 257: answer 1 at 513, with its points at 769.
        const std::size_t at = kTekst + i * (kTekst + 1);
        PutText(r, at, p.Odpowiedzi[i].Odpowiedz);
        r[at + kTekst] = p.Odpowiedzi[i].Pkt;
    }
    return r;
}

void ZRekordu(std::span<const uint8_t> r, Pytanie& p) {
    // A record that is too short is ignored whole, leaving the question unchanged.
    if (r.size() < kTstWybRekord) return;
    p.Pytanie = GetText(r, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = kTekst + i * (kTekst + 1);
        p.Odpowiedzi[i].Odpowiedz = GetText(r, at);
        p.Odpowiedzi[i].Pkt = r[at + kTekst];
    }
}

TTstWyb::TTstWyb(int32_t X, int32_t Y, const std::string& T, uint8_t R)
    : TEnterNextDialog(TRect(0, 0, 68, 16), PS(plMazovia, T)) {
    options |= ofCentered;
    helpCtx = hcTstWyb;
    // Each label as wide as its text: any narrower and the text view would
    // wrap it and cut off its end.
    Insert(std::make_unique<TTytul>(TRect(3, 2, 17, 3), MZ("Treść pytania:")));
    Insert(std::make_unique<TTytul>(TRect(3, 5, 14, 6), MZ("Odpowiedzi:")));
    Insert(std::make_unique<TTytul>(TRect(57, 5, 64, 6), MZ("Punkty:")));

    Tytul = Insert(std::make_unique<TCosInputLine>(TRect(3, 3, 64, 4), 255));
    Tytul->helpCtx = hcTstWybPytanie;
    for (int i = 0; i < 4; ++i) {
        const int row = i + 6;
        const TRect bounds(3, row, 55, row + 1);
        std::unique_ptr<TPlInputLine> odp;
        if (i < R) {
            odp = std::make_unique<TCosInputLine>(bounds, 255);
        } else {
            odp = std::make_unique<TPlInputLine>(bounds, 255);
        }
        odp->helpCtx = hcTstWybOdpowiedz;
        Odp[i] = Insert(std::move(odp));
        Pkt[i] = Insert(std::make_unique<TPktInputLine>(TRect(57, row, 63, row + 1), 3));
        Pkt[i]->helpCtx = hcTstWybPunkty;
    }

    Counter = Insert(std::make_unique<TCountView>(TRect(5, 15, 19, 16)));
    Counter->SetCount(Y);
    Counter->SetCurrent(X);

    WstawOkAnuluj(*this, TRect(15, 12, 28, 14), TRect(37, 12, 51, 14));

    Tytul->Select();
}

// Points beside an empty answer do not count.
bool TTstWyb::CzyPunkty() {
    for (int j = 0; j < 4; ++j) {
        if (!Odp[j]->data.empty() && Pkt[j]->Liczba() > 0) return true;
    }
    return Odmow(*Pkt[0], MZ("Pytania muszą być punktowane!"));
}

void TTstWyb::Poukladaj() {
    // An answer after an empty one is never reached (the question ends at
    // its first empty answer): each moves up over the gaps, with its points.
    int do_ = 1;
    // do_ is the next slot to fill; answer 0 is never moved. Texts A, empty, C, D with points 1,
    // 2, 0, 1 become A, C, D, empty with 1, 0, 1, 2. The 2 left beside the empty line is cleared
    // by Skasuj.
    for (int i = 1; i < 4; ++i) {
        if (Odp[i]->data.empty()) continue;
        if (i != do_) {
            std::swap(Odp[do_]->data, Odp[i]->data);
            std::swap(Pkt[do_]->data, Pkt[i]->data);
            // The data was swapped directly, so a selection made in the old text is dropped in
            // both lines.
            for (int j : {do_, i}) {
                Odp[j]->SelectAll(false);
                Pkt[j]->SelectAll(false);
            }
        }
        ++do_;
    }
}

void TTstWyb::Skasuj() {
    for (int i = 1; i < 4; ++i) {
        if (Odp[i]->data.empty()) {
            Pkt[i]->data.assign(1, '0');
            Pkt[i]->SelectAll(false);
        }
    }
}

bool TTstWyb::Valid(uint16_t command) {
    if (!TEnterNextDialog::Valid(command)) return false;
    // Neither command accepts the question, so a blank or half-written one passes and its lines
    // stay as they are.
    if (command == cmCancel || command == cmValid) return true;
    if (!CzyPunkty()) return false;
    Poukladaj();
    // Must follow Poukladaj, whose swaps decide which lines end up empty.
    Skasuj();
    return true;
}

}  // namespace mtw
