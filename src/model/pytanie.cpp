#include "model/pytanie.h"

#include <cstring>

#include "platform/base/mazovia.h"
#include "platform/stream/stream.h"

namespace mtw {

FPytanie::FPytanie(const Pytanie& rec) : rozmiar_(rec.Rozmiar) {
    std::array<std::string_view, kTeksty> t;
    t[0] = std::string_view(rec.Pytanie).substr(0, kMaxStr);
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        t[1 + i] = std::string_view(rec.Odpowiedzi[i].Odpowiedz).substr(0, kMaxStr);
        pkt_[i] = rec.Odpowiedzi[i].Pkt;
    }
    std::size_t total = 0;
    for (int k = 0; k < kTeksty; ++k) {
        dl_[k] = static_cast<uint8_t>(t[k].size());
        total += t[k].size();
    }
    if (total == 0) return;
    std::shared_ptr<char[]> buf = std::make_shared_for_overwrite<char[]>(total);
    char* out = buf.get();
    for (std::string_view s : t) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
    }
    teksty_ = std::shared_ptr<const char>(buf, buf.get());
}

FPytanie FPytanie::Wczytaj(TStream& s) {
    FPytanie p;
    // The texts go straight from the stream into the block they stay in.
    char* const room = s.TextRoom(std::size_t{kTeksty} * kMaxStr);
    std::size_t used = 0;
    p.dl_[0] = s.ReadStrInto(room);
    used += p.dl_[0];
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        p.dl_[1 + i] = s.ReadStrInto(room + used);
        used += p.dl_[1 + i];
        p.pkt_[i] = s.ReadU8();
    }
    p.rozmiar_ = s.ReadU8();
    p.teksty_ = s.KeepTexts(used);
    return p;
}

void FPytanie::Store(TStream& s) const {
    // The record as WriteStr and WriteU8 would lay it out (each text after
    // its length byte, each answer's points after it, Rozmiar last), made in
    // one piece: a test of thousands of questions is written field by field
    // otherwise.
    std::size_t n = 1;
    for (uint8_t dl : dl_) n += 1 + dl;
    n += kIleOdpowiedzi;
    s.WriteFilled(n, [this](char* out) {
        const char* text = teksty_.get();
        for (int k = 0; k < kTeksty; ++k) {
            *out++ = static_cast<char>(dl_[k]);
            if (dl_[k] > 0) std::memcpy(out, text, dl_[k]);
            out += dl_[k];
            text += dl_[k];
            if (k > 0) *out++ = static_cast<char>(pkt_[k - 1]);
        }
        *out = static_cast<char>(rozmiar_);
    });
}

void FPytanie::Odczytaj(Pytanie& rec) const {
    rec.Pytanie.assign(Tekst());
    for (int i = 0; i < kIleOdpowiedzi; ++i) {
        rec.Odpowiedzi[i].Odpowiedz.assign(Odpowiedz(i));
        rec.Odpowiedzi[i].Pkt = Pkt(i);
    }
    rec.Rozmiar = rozmiar_;
}

std::string_view FPytanie::Text(int k) const {
    std::size_t at = 0;
    for (int j = 0; j < k; ++j) at += dl_[j];
    const std::size_t n = dl_[k];
    if (n == 0) return {};
    return {teksty_.get() + at, n};
}

}  // namespace mtw
