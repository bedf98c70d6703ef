#include "options/plik_opcji.h"

#include <cerrno>

#include "options/log.h"
#include "platform/base/file.h"
#include "platform/base/install_places.h"
#include "platform/base/mazovia.h"
#include "platform/stream/dosstream.h"
#include "platform/stream/replace_stream.h"

namespace mtw {

std::unique_ptr<TOpcjePrg> OpcjePr;
std::string PlikOpcji = "TEST.OPC";
bool PierwszyRaz = true;

std::unique_ptr<TOpcjePrg> CzytajOpcje(TStream& s) {
    if (s.Status != stOk) return nullptr;
    std::unique_ptr<TObject> obj = s.Get([](uint16_t type) { return type == kTypOpcji; });
    if (s.Status != stOk || !obj) return nullptr;
    auto* o = dynamic_cast<TOpcjePrg*>(obj.get());
    if (!o) return nullptr;
    obj.release();
    return std::unique_ptr<TOpcjePrg>(o);
}

namespace {

// The options of `Str`, or why there are none: the errno value of a file
// that could not be opened, 0 for one that is missing its options or damaged.
Result<std::unique_ptr<TOpcjePrg>> Wczytaj(const std::string& Str) {
    TDosStream s(Str, stOpenRead, kMaxOptionsFileSize);
    const int err = s.Status == stInitError ? s.ErrorInfo : 0;
    std::unique_ptr<TOpcjePrg> opcje = CzytajOpcje(s);
    if (!opcje) return Error{err, Str, {}};
    return opcje;
}

}  // namespace

Result<void> OdczytajOpcje(const std::string& Str) {
    Result<std::unique_ptr<TOpcjePrg>> nowe = Wczytaj(Str);
    if (!nowe) {
        if (!PierwszyRaz) AddLog("   Blad odczytu pliku " + Str);
    } else {
        PierwszyRaz = false;
        OpcjePr = std::move(*nowe);
    }
    if (!OpcjePr) {
        FOpcje o;
        StdOpcje(o);
        OpcjePr = std::make_unique<TOpcjePrg>(o);
    }
    OpcjePr->UwzglednijOpcje();
    if (nowe) return {};
    // A file that is there but cannot be opened says why; one that is not
    // there (the first start) or is damaged needs no more words.
    const int err = nowe.error().err;
    std::string text = MZ("Błąd odczytu pliku z opcjami [") + FileNameForMessage(Str) + "]! ";
    if (err != 0 && err != ENOENT) text += "(" + CauseText(err) + ") ";
    return Error{err, Str, text};
}

Result<void> OdczytajOpcjeStartu(const std::string& Str) {
    const Result<std::unique_ptr<TOpcjePrg>> tutaj = Wczytaj(Str);
    if (!tutaj && tutaj.error().err == ENOENT)
        if (const std::optional<std::string> dane = ShippedDataDir())
            if (const Result<void> dostarczone = OdczytajOpcje(JoinPath(*dane, BaseName(Str))))
                return dostarczone;
    return OdczytajOpcje(Str);
}

Result<void> SprawdzPlikNaOpcje(const std::string& Str) {
    const Result<std::unique_ptr<TOpcjePrg>> stare = Wczytaj(Str);
    if (stare || stare.error().err == ENOENT) return {};
    std::string text =
        MZ("Plik [") + FileNameForMessage(Str) + MZ("] nie jest plikiem z opcjami! ");
    if (stare.error().err != 0) text += "(" + CauseText(stare.error().err) + ") ";
    return Error{stare.error().err, Str, text + MZ("Opcji w nim nie zapiszę.")};
}

Result<void> ZapiszOpcje(const std::string& Str) {
    if (!OpcjePr) return FileError(EINVAL, Str);
    MTW_TRY(SprawdzPlikNaOpcje(Str));
    return ReplaceFileByStream(Str, [](TStream& s) { s.Put(OpcjePr.get()); });
}

}  // namespace mtw
