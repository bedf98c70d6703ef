// mtw show: a test file in readable UTF-8 or as one JSON object.

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands.h"
#include "model/haslo.h"
#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "results/wyniki_eksport.h"

namespace mtw::tool {
namespace {

using Json = nlohmann::ordered_json;

// Test texts are held in Mazovia, so whatever goes to the output passes through here first;
// JsonString in particular copies high bytes as they are and needs UTF-8 already.
std::string Utf8(std::string_view mazovia) {
    return MazoviaToUtf8(mazovia);
}

// The capital flag counts only when letters are on: with CzyLitera() false the result is "digits"
// whatever CzyDLitera() says. WypiszTest picks its wording by the same rule.
const char* Oznaczenia(const TNag& n) {
    if (!n.CzyLitera()) return "digits";
    return n.CzyDLitera() ? "capital" : "small";
}

// `i` must lie in 0..Count()-1. The reference is to the question held by the collection and is not
// const even though `kol` is, which WypiszTest needs in order to set labels.
TPyt_Dane& PytanieNr(const TCollection& kol, int i) {
    // The reader takes only questions of the two kinds into a test.
    return *kol.AtAs<TPyt_Dane>(i);
}

// Any stream type other than the choice one is taken as a written-answer question.
bool Wyboru(const TPyt_Dane& q) {
    return q.StreamType() == TPyt_wyb::kStreamType;
}

// The ordered JSON type keeps the keys in the order given here. Of the passwords only their
// presence is told: 1 is the user's, 2 the administrator's.
Json NaglowekJson(const TNagTst& h) {
    return Json{{"version", h.Nag.Ver},
                {"created", DataTekst(h.Nag.DataT)},
                {"modified", DataTekst(h.Nag.DataM)},
                {"work_seconds", h.Nag.CzasP},
                {"user_password", h.IsPass(1)},
                {"admin_password", h.IsPass(2)}};
}

// `j` as dump(2) writes it where it stands `depth` levels deep: every line
// after the first indented as far again. (A JSON text's strings hold no line
// end of their own.)
std::string Nested(const Json& j, std::size_t depth) {
    const std::string text = j.dump(2);
    std::string out;
    // The extra eighth is only a guess at the room the added indentation takes; the string still
    // grows if it falls short.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        // At depth 1 a line that dump(2) starts with two spaces ends up with four.
        if (c == '\n') out.append(2 * depth, ' ');
    }
    return out;
}

// A string as dump() writes it (UTF-8 kept, controls escaped).
void JsonString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : utf8) {
        // Plain char may be signed; without the cast the bytes of a Polish letter would be
        // negative, pass the test for controls below 0x20 and be escaped.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (b < 0x20) {
                    out += "\\u00";
                    out += kHex[b >> 4];
                    out += kHex[b & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// One question as dump(2) writes it two levels deep, without building the
// tree. Without the key a choice question shows its answers without their
// points, and a written-answer question none: its answers are the key.
void PytanieJson(std::string& out, const TPyt_Dane& q, bool klucz) {
    // The brace has no indentation of its own, because TestJson has already written the line end
    // and four spaces before it.
    out += "{\n      \"kind\": ";
    out += Wyboru(q) ? "\"choice\"" : "\"written\"";
    out += ",\n      \"text\": ";
    JsonString(out, Utf8(q.Pyt.Tekst()));
    out += ",\n      \"answers\": ";
    // An empty array must be "[]" on one line, as dump(2) writes it.
    if (!klucz && !Wyboru(q)) {
        out += "[]";
    } else {
        out += "[";
        // Every answer slot is written, empty ones too; "answers_counted" below tells how many of
        // them count.
        for (int a = 0; a < kIleOdpowiedzi; ++a) {
            out += a ? ",\n        {\n          \"text\": " : "\n        {\n          \"text\": ";
            JsonString(out, Utf8(q.Pyt.Odpowiedz(a)));
            if (klucz) out += ",\n          \"points\": " + std::to_string(q.Pyt.Pkt(a));
            out += "\n        }";
        }
        out += "\n      ]";
    }
    out += ",\n      \"width\": " + std::to_string(q.Pyt.Rozmiar()) +
           ",\n      \"answers_counted\": " + std::to_string(q.IleOdp) +
           ",\n      \"max_points\": " + std::to_string(q.MaxPkt()) + "\n    }";
}

// The test as one JSON object, written as it is made (one question at a
// time, so that the largest test needs no tree of its own), the same bytes
// as the whole object's dump(2).
void TestJson(const TTest& t, bool sam_naglowek, bool klucz, std::ostream& out) {
    out << "{\n  \"file_header\": " << Nested(NaglowekJson(*t.TstNag), 1);
    // A header-only object ends here, without "key_hidden", options or questions.
    if (sam_naglowek) {
        out << "\n}";
        return;
    }
    // The member appears only when the key is withheld, so a reader of the JSON can tell missing
    // points from a test without any.
    if (!klucz) out << ",\n  \"key_hidden\": true";
    const TNag& n = *t.PytNag;
    const Json options{{"random_order", n.CzyLosowanie()},
                       {"litera", n.Nag.Litera},
                       {"labels", Oznaczenia(n)},
                       {"grades", n.Nag.Oceny}};
    out << ",\n  \"options\": " << Nested(options, 1) << ",\n  \"questions\": ";
    if (t.TestKol->Count() == 0) {
        out << "[]\n}";
        return;
    }
    out << "[";
    std::string porcja;
    for (int i = 0; i < t.TestKol->Count(); ++i) {
        porcja += i ? ",\n    " : "\n    ";
        PytanieJson(porcja, PytanieNr(*t.TestKol, i), klucz);
        // Questions gather in one buffer that is passed on once it reaches 64 KiB, so it exceeds
        // that by less than one question's text.
        if (porcja.size() >= 64 * 1024) {
            out << porcja;
            porcja.clear();
        }
    }
    // What is left since the last full piece goes out before the brackets close.
    out << porcja << "\n  ]\n}";
}

std::string CzasPracy(int32_t s) {
    // Widened before the sign is changed, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t v = s < 0 ? -static_cast<int64_t>(s) : s;
    char buf[64];
    // 3725 gives 1:02:05 (3725 / 3600 = 1, 62 % 60 = 2, 3725 % 60 = 5), and -59 gives -0:00:59.
    // Hours are not wrapped into days.
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld:%02lld", s < 0 ? "-" : "",
                  static_cast<long long>(v / 3600), static_cast<long long>(v / 60 % 60),
                  static_cast<long long>(v % 60));
    return buf;
}

void WypiszNaglowek(const TNagTst& h, std::ostream& out) {
    out << "Wersja pliku: " << h.Nag.Ver << "\n"
        << "Utworzony: " << DataTekst(h.Nag.DataT) << "\n"
        << "Zmieniony: " << DataTekst(h.Nag.DataM) << "\n"
        << "Czas pracy: " << h.Nag.CzasP << " s (" << CzasPracy(h.Nag.CzasP) << ")\n"
        << "Hasło użytkownika: " << (h.IsPass(1) ? "ustawione" : "brak") << "\n"
        << "Hasło administratora: " << (h.IsPass(2) ? "ustawione" : "brak") << "\n";
}

void WypiszTest(const TTest& t, bool klucz, std::ostream& out) {
    const TNag& n = *t.PytNag;
    out << "Kolejność pytań: " << (n.CzyLosowanie() ? "losowa" : "stała") << "\n";
    static const char* const kOznaczenia[] = {"cyfry 1) 2) 3) 4)", "małe litery a) b) c) d)",
                                              "wielkie litery A) B) C) D)"};
    // An index into kOznaczenia: 0 digits, 1 small letters, 2 capitals.
    const int rodzaj = !n.CzyLitera() ? 0 : n.CzyDLitera() ? 2 : 1;
    out << "Oznaczenia odpowiedzi: " << kOznaczenia[rodzaj] << "\n";
    out << "Skala ocen:";
    // The thresholds run from the best grade down: g = 0 is grade 6 and g = 4 is grade 2.
    for (int g = 0; g < 5; ++g)
        out << (g ? "," : "") << " " << 6 - g << " od " << int(n.Nag.Oceny[g]) << "%";
    out << "\n";
    int razem = 0;
    for (int i = 0; i < t.TestKol->Count(); ++i) razem += PytanieNr(*t.TestKol, i).MaxPkt();
    out << "Pytania: " << t.TestKol->Count() << ", razem " << razem << " pkt\n";
    for (int i = 0; i < t.TestKol->Count(); ++i) {
        TPyt_Dane& q = PytanieNr(*t.TestKol, i);
        // Must come before Etykieta() is called below. It changes the loaded question itself,
        // although `t` is const.
        q.UstawEtykiety(n.CzyLitera(), n.CzyDLitera());  // as the test shows them
        const bool wyboru = Wyboru(q);
        out << "\n"
            << i + 1 << ". [" << (wyboru ? "wyboru" : "z wpisywaniem") << "] "
            << Utf8(q.Pyt.Tekst()) << "\n";
        // For a written-answer question without the key the loop does not run at all, as its
        // answers are the key.
        for (int a = 0; a < kIleOdpowiedzi && (klucz || wyboru); ++a) {
            const std::string_view odp = q.Pyt.Odpowiedz(a);
            const uint8_t pkt = q.Pyt.Pkt(a);
            // An empty answer is listed only if it carries points and the key may be shown;
            // without the key it is passed over whatever its points.
            if (odp.empty() && (pkt == 0 || !klucz)) continue;
            const std::string etykieta = wyboru ? q.Etykieta(a + 1) : std::to_string(a + 1) + ".";
            out << "   " << etykieta << " " << Utf8(odp);
            // Points are a uint8_t, which a stream would print as a character without the cast.
            if (klucz) out << " — " << int(pkt) << " pkt";
            // With IleOdp equal to 2, the answers at a = 2 and a = 3 get this note.
            if (a >= q.IleOdp) out << " (poza grą: po pustej odpowiedzi)";
            out << "\n";
        }
        out << "   najwięcej: " << int(q.MaxPkt()) << " pkt";
        if (q.Pyt.Rozmiar()) out << ", szerokość okna: " << int(q.Pyt.Rozmiar());
        out << "\n";
    }
}

void PokazTest(const std::string& path, bool json, bool password_stdin) {
    // Passwords are left out of the reading so that a protected test still loads and can show its
    // header; SprawdzHasla decides afterwards what may be seen.
    Result<TTest> odczyt = OdczytajTest(path, SprawdzanieHasla::kPomin);
    if (!odczyt) throw Refusal{1, path + ": " + PowodOdmowy(odczyt.error())};
    TTest& r = *odczyt;

    // Without --password-stdin a test with a user password shows its header.
    const DostepDoTestu d = SprawdzHasla(*r.TstNag, password_stdin);
    // When passwords were asked for, failing to open the test is a refusal, not a fall back to the
    // header. Nothing has been printed by this point.
    if (d.zle || (password_stdin && !d.test))
        throw Refusal{1, Utf8(OpisBledu(BladTestu::kHaslo))};
    // True only without --password-stdin, since the check above has thrown otherwise.
    const bool sam_naglowek = !d.test;
    if (json) {
        TestJson(r, sam_naglowek, d.klucz, std::cout);
        // TestJson ends at the closing brace, as dump(2) does, so the line end is added here.
        std::cout << "\n";
        return;
    }
    std::cout << "Plik: " << path << "\n";
    WypiszNaglowek(*r.TstNag, std::cout);
    if (sam_naglowek) {
        std::cout << "Test jest chroniony hasłem użytkownika; podaj je przez --password-stdin.\n";
        return;
    }
    if (!d.klucz)
        std::cout << "Klucz odpowiedzi chroni hasło administratora: punkty odpowiedzi "
                     "pokazuje się tylko z nim (--password-stdin).\n";
    WypiszTest(r, d.klucz, std::cout);
}

}  // namespace

// The option values live in shared pointers because parsing and the callback come after this
// function has returned; the callback's copies keep them alive until then.
void AddShowCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("show", "Pokazuje test z pliku *.MTW");
    auto file = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto password = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "plik testu")->required();
    cmd->add_flag("--json", *json, "jeden obiekt JSON zamiast tekstu");
    cmd->add_flag("--password-stdin", *password,
                  "hasło z wiersza standardowego wejścia (użytkownika, w drugim wierszu "
                  "administratora; samo hasło administratora pokazuje też klucz)");
    cmd->callback([file, json, password] { PokazTest(*file, *json, *password); });
}

}  // namespace mtw::tool
