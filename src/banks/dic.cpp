#include "banks/dic.h"

#include <algorithm>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

constexpr char kCtrlZ = '\x1A';

bool ToZnak(std::string_view line) {
    return line.size() == 1 && line[0] == kZnakPustegoPola;
}

// Where the line from `pos` ends: at its CR or LF, or at the end of `text`.
// (find_first_of would look each byte up among the two.)
std::size_t KoniecWiersza(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    return pos;
}

class CzytnikLinii {
  public:
    CzytnikLinii(std::string_view bytes, bool utf8) : s_(bytes), utf8_(utf8) {}

    bool Koniec() const { return pos_ >= s_.size(); }

    // The next line as the import takes it (Mazovia, at most 255 bytes) and
    // whether it is the empty-field mark. At the end of the file: empty.
    std::string Nastepna(bool* znak) {
        std::size_t start = pos_;
        pos_ = KoniecWiersza(s_, pos_);
        std::string_view raw = s_.substr(start, pos_ - start);
        if (pos_ < s_.size()) {
            if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        // The mark is the one byte whatever the file's letters: a file
        // written in UTF-8 keeps it as it is.
        std::string line = utf8_ && !ToZnak(raw) ? Utf8ToMazovia(raw) : std::string(raw);
        *znak = ToZnak(line);
        return CutStr(line);
    }

  private:
    std::string_view s_;
    bool utf8_;
    std::size_t pos_ = 0;
};

std::string_view DoCtrlZ(std::string_view bytes) {
    std::size_t z = bytes.find(kCtrlZ);
    return z == std::string_view::npos ? bytes : bytes.substr(0, z);
}

bool MaZnakSpozaAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

bool DicWUtf8(std::string_view bytes) {
    // Judged on the lines that are not the empty-field mark: one mark must
    // not turn a whole UTF-8 file into Mazovia bytes.
    std::string_view text = DoCtrlZ(bytes);
    bool poza_ascii = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = KoniecWiersza(text, pos);
        const std::string_view line = text.substr(pos, end - pos);
        if (!ToZnak(line)) {
            if (!IsValidUtf8(line)) return false;
            poza_ascii = poza_ascii || MaZnakSpozaAscii(line);
        }
        pos = end + 1;
    }
    return poza_ascii;
}

std::vector<ZnakiBezMazovii> ZnakiSpozaMazovii(std::string_view bytes) {
    std::vector<ZnakiBezMazovii> out;
    const std::string_view text = DoCtrlZ(bytes);
    if (!DicWUtf8(text)) return out;
    int wiersz = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = KoniecWiersza(text, pos);
        const std::string_view line = text.substr(pos, end - pos);
        ZnakiBezMazovii z{wiersz, {}};
        for (std::size_t i = 0; !ToZnak(line) && i < line.size();) {
            if (static_cast<unsigned char>(line[i]) < 0x80) {
                ++i;  // every ASCII character is one of Mazovia
                continue;
            }
            const std::size_t start = i;
            const char32_t c = DecodeUtf8(line, &i);
            if (UnicodeToMazovia(c) >= 0 || !PlainPunctuation(c).empty()) continue;
            const std::string znak(line.substr(start, i - start));
            if (std::find(z.znaki.begin(), z.znaki.end(), znak) == z.znaki.end())
                z.znaki.push_back(znak);
        }
        if (!z.znaki.empty()) out.push_back(std::move(z));
        // CR LF is one line end, as the reader takes it.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        pos = end + 1;
        ++wiersz;
    }
    return out;
}

std::vector<RekordDic> CzytajDic(std::string_view bytes) {
    std::string_view text = DoCtrlZ(bytes);
    CzytnikLinii in(text, DicWUtf8(text));
    std::vector<RekordDic> out;
    while (!in.Koniec()) {
        RekordDic r;
        bool znak = false;
        r.Pytanie = in.Nastepna(&znak);
        if (znak) r.Pytanie.clear();
        for (std::size_t i = 0; i < 3; ++i) {
            r.Odp[i] = in.Nastepna(&znak);
            if (znak) r.Odp[i].clear();
            r.Pkt[i] = znak ? 0 : 1;
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace mtw
