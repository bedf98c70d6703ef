/*
 * Cuts the bytes of an import file into records of four lines: a question and three answers.
 * CzytajDic drops everything from the first Ctrl-Z on, settles the letter encoding once for the
 * whole text, and then lets one CzytnikLinii walk through it. The reader only views the bytes, so
 * they must outlive it.
 */
#include "teacher/dic.h"

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

constexpr char kCtrlZ = '\x1A';

class CzytnikLinii {
  public:
    CzytnikLinii(std::string_view bytes, bool utf8) : s_(bytes), utf8_(utf8) {}

    bool Koniec() const { return pos_ >= s_.size(); }

    // The next line as the import takes it (Mazovia, at most 255 bytes) and
    // whether it is the empty-field mark. At the end of the file: empty.
    std::string Nastepna(bool* znak) {
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        std::string_view raw = s_.substr(start, pos_ - start);
        if (pos_ < s_.size()) {
            // CR LF counts as one line end, a lone CR or LF also as one. In "A\r\nB" the first
            // call stops at 1 and leaves pos_ at 3, on the B.
            if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        std::string line = utf8_ ? Utf8ToMazovia(raw) : std::string(raw);
        *znak = line.size() == 1 && line[0] == kZnakPustegoPola;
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
    std::string_view text = DoCtrlZ(bytes);
    // Pure ASCII answers false, though it is valid UTF-8 too.
    return MaZnakSpozaAscii(text) && IsValidUtf8(text);
}

std::vector<RekordDic> CzytajDic(std::string_view bytes) {
    std::string_view text = DoCtrlZ(bytes);
    CzytnikLinii in(text, DicWUtf8(text));
    std::vector<RekordDic> out;
    // The end is tested only between records, so a last record cut short is kept with its missing
    // lines empty: five lines give two records.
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
