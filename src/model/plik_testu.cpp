/*
 * Turns a stream or a named file into a TTest and back. Reading takes the type number of each
 * object first, checks it against the one expected at that place, and only then lets the object's
 * own loader read the fields. Failures become Error values carrying BladTestu codes. Saving by
 * path goes through the same stream writer, run inside a file replacement.
 */
#include "model/plik_testu.h"

#include <cerrno>
#include <optional>

#include "model/pytania.h"
#include "platform/base/file.h"
#include "platform/stream/bufstream.h"
#include "platform/stream/replace_stream.h"
#include "text/data_czas.h"

namespace mtw {
namespace {

// Test files are read and written with the buffer the programs always used.
constexpr std::size_t kBufor = 512;

// The filter given to the collection loader. The base type TPyt_Wzor is not accepted, so such an
// item makes the load fail.
bool CzyPytanie(uint16_t type) {
    return type == TPyt_wyb::kStreamType || type == TPyt_Wpis::kStreamType;
}

// The type number of the next object, or nullopt at a read error.
std::optional<uint16_t> Typ(TStream& s) {
    // Status has to be looked at before the number is used, so that a short file is reported as
    // kOdczyt and not as a wrong type.
    const uint16_t t = s.ReadU16();
    if (s.Status != stOk) return std::nullopt;
    return t;
}

}  // namespace

TTest NowyTest() {
    TTest t;
    t.TstNag = std::make_unique<TNagTst>();
    t.PytNag = std::make_unique<TNag>();
    t.TestKol = std::make_unique<TCollection>(5, 5);
    return t;
}

Result<TTest> CzytajTest(TStream& s, SprawdzanieHasla haslo) {
    if (s.Status != stOk) return BladPlikuTestu(BladTestu::kOtwarcie, s);

    // The file header; any other first object means the file is no test.
    std::optional<uint16_t> t = Typ(s);
    if (!t) return BladPlikuTestu(BladTestu::kOdczyt, s);
    if (*t != TNagTst::kStreamType) return BladPlikuTestu(BladTestu::kNieTest);
    Result<std::unique_ptr<TNagTst>> nagTst = TNagTst::Wczytaj(s);
    if (!nagTst) {
        Error e = nagTst.error();
        // The header loader numbers its failures by BladNaglowka. They are translated because
        // callers read `kind` as BladTestu; the other fields of the error stay as they came.
        e.kind = static_cast<int>(BladTestuNaglowka(static_cast<BladNaglowka>(e.kind)));
        return e;
    }

    // The user password guards everything after the file header.
    if (haslo == SprawdzanieHasla::kPytaj && !(*nagTst)->SprPass(1))
        return BladPlikuTestu(BladTestu::kHaslo);
    // Work time counts from here: the time spent at the password prompt is
    // none.
    (*nagTst)->CzasA = DajCzas();

    t = Typ(s);
    if (!t) return BladPlikuTestu(BladTestu::kOdczyt, s);
    if (*t != TNag::kStreamType) return BladPlikuTestu(BladTestu::kZlyObiekt);
    MTW_TRY_ASSIGN(std::unique_ptr<TNag> nag, TNag::Wczytaj(s));

    t = Typ(s);
    if (!t) return BladPlikuTestu(BladTestu::kOdczyt, s);
    if (*t != TCollection::kStreamType) return BladPlikuTestu(BladTestu::kZlyObiekt);
    std::unique_ptr<TCollection> kol = TCollection::Load(s, CzyPytanie);
    if (!kol) {
        // The stream's status tells the causes apart. After stGetError, ErrorInfo is compared with
        // a type number to single out a base question.
        if (s.Status == stFormatError) return BladPlikuTestu(BladTestu::kKolekcja);
        if (s.Status == stGetError)
            return BladPlikuTestu(s.ErrorInfo == TPyt_Wzor::kStreamType ? BladTestu::kPytanieBazowe
                                                                        : BladTestu::kNiePytanie);
        return BladPlikuTestu(BladTestu::kOdczyt, s);
    }
    if (s.Status != stOk) return BladPlikuTestu(BladTestu::kOdczyt, s);

    // The parts are joined only once all three are read; on an earlier return the local
    // unique_ptrs free what was loaded.
    TTest test;
    test.TstNag = std::move(*nagTst);
    test.PytNag = std::move(nag);
    test.TestKol = std::move(kol);
    return test;
}

Result<TTest> OdczytajTest(const std::string& path, SprawdzanieHasla haslo) {
    // A failed open shows in the stream's Status, which CzytajTest checks before reading anything.
    TBufStream s(path, stOpenRead, kBufor, kMaxTestFileSize);
    Result<TTest> r = CzytajTest(s, haslo);
    if (r) return r;
    Error e = r.error();
    e.path = path;
    return e;
}

// The order must match the one CzytajTest expects. Flush comes before the status check, since a
// write error may surface only when buffered bytes go out.
bool ZapiszTest(TStream& s, TTest& test) {
    s.Put(test.TstNag.get());
    s.Put(test.PytNag.get());
    s.Put(test.TestKol.get());
    s.Flush();
    return s.Status == stOk;
}

Result<void> ZapiszTestDoPliku(const std::string& path, TTest& test, const std::string& backup) {
    ReplaceOptions options;
    options.backup = backup;
    return ReplaceFileByStream(
        path, [&](TStream& s) { ZapiszTest(s, test); }, options, kBufor);
}

BladTestu ZapiszTest(const std::string& path, TTest& test) {
    const Result<void> r = ZapiszTestDoPliku(path, test);
    if (r.ok()) return BladTestu::kBrak;
    // Only these causes count as failed writing: a full disk (ENOSPC) gives kZapis, while a
    // refused permission (EACCES) falls through to kOtwarcie.
    switch (r.error().err) {
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EINVAL:
            return BladTestu::kZapis;
    }
    return BladTestu::kOtwarcie;
}

void RegisterTestTypes() {
    RegisterObjects();
    RegisterPyt();
    RegisterType(RNag);
    RegisterType(RNagTst);
}

}  // namespace mtw
