/*
 * Turns paths into the names the program works with. A path chosen for a file already on disk
 * passes through unchanged, while any other has its file part shortened and its directory put back
 * in front.
 */
#include "teacher/nazwy_plikow.h"

#include <cstddef>

#include "platform/base/ascii.h"
#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"

namespace mtw::nauczyciel {
namespace {

// The first `n` characters of `s`, never splitting a UTF-8 character.
std::string Pierwsze(const std::string& s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < s.size() && chars < n; ++chars) {
        // One step takes a lead byte and its continuation bytes (10xxxxxx), so a two-byte letter
        // counts once.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

}  // namespace

std::string NormalizujNazwe(const std::string& path) {
    std::string dir, file;
    SplitPath(path, &dir, &file);
    // The last dot splits the name: "klasówka.test.mtw" gives "klasówka.test" and ".mtw", and ends
    // as "klasówka.mtw".
    const std::size_t dot = file.rfind('.');
    std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    return dir + Pierwsze(name, 8) + Pierwsze(ext, 4);
}

std::string NazwaWybranegoPliku(const std::string& path) {
    return FileExists(path) ? path : NormalizujNazwe(path);
}

bool CzyBezNazwy(const std::string& path) {
    std::string dir, file;
    SplitPath(path, &dir, &file);
    return EqualIgnoringAsciiCase(file, kBezNazwy);
}

std::string NazwaWKomunikacie(const std::string& path) {
    return FileNameForMessage(path);
}

}  // namespace mtw::nauczyciel
