// The companion command, run as a program on files made in the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/szyfr.h"
#include "model/tnagtst.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace mtw {
namespace {

using Json = nlohmann::json;

using Outcome = testing::ProgramResult;

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string and
// no error, so a caller that compares two files must rule out empty ones itself.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // any program is started on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Runs bin/mtw with `args` (simple words, no quoting needed) and `input` on
// standard input.
Outcome Mtw(const std::string& args, const std::string& input = "") {
    // No directory is given, so the file names in `args` are relative to the working directory
    // that the program shares with the test.
    return testing::RunShell(std::string(MTW_BINARY_DIR) + "/bin/mtw " + args, {.input = input});
}

// Counts line ends, so a message of one finished line gives 1 and text without a line end gives 0.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Files are put together here byte by byte, not by the system's writer.
struct Bytes {
    // The bytes so far. Each method appends here and returns the object, so a chain of calls reads
    // in the order of the fields in the file.
    std::vector<uint8_t> v;
    Bytes& u8(int b) {
        v.push_back(static_cast<uint8_t>(b));
        return *this;
    }
    // Low byte first: 1003, which is 0x03EB, is added as EB 03.
    Bytes& u16(int w) { return u8(w & 0xFF).u8((w >> 8) & 0xFF); }
    // Low word first, so that all four bytes run from low to high: 0x16AC7385 is added as 85 73 AC
    // 16.
    Bytes& u32(uint32_t d) { return u16(d & 0xFFFF).u16(d >> 16); }
    // One length byte goes before the characters, so a text can have at most 255 bytes. Polish
    // texts must already be in Mazovia here, one byte a letter; in UTF-8 both the length and the
    // letters would differ.
    Bytes& str(const std::string& s) {
        u8(static_cast<int>(s.size()));
        for (char c : s) u8(static_cast<uint8_t>(c));
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& b) {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
};

// A file header with the given stored passwords (plain texts, enciphered
// here under the built-in key) and its checksum computed from the block.
std::vector<uint8_t> Header(uint32_t made, uint32_t saved, int32_t work, const std::string& user,
                            const std::string& admin) {
    // The checksum is taken over this fixed layout, not over the bytes of the file: version at 0,
    // the constant at 4, dates and work time from 8 to 19, the user slot from 20, the
    // administrator slot from 41, the plain lengths at 62 and 63. Unused places stay zero and are
    // still summed.
    uint8_t block[64] = {};
    auto le32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    le32(0, 1);
    le32(4, 0x16AC7385);
    le32(8, made);
    le32(12, saved);
    le32(16, static_cast<uint32_t>(work));
    std::vector<uint8_t> slots[2];
    const std::string* plain[2] = {&user, &admin};
    for (int k = 0; k < 2; ++k) {
        // An empty password leaves its slot empty and its length 0, which is how the file says
        // that none is set.
        if (plain[k]->empty()) continue;
        std::vector<uint8_t> b(plain[k]->begin(), plain[k]->end());
        // At least five bytes are enciphered, with zeros for padding. A password of three letters
        // gives a slot of length 5, while its plain length at 62 or 63 stays 3.
        if (b.size() < 5) b.resize(5, 0);
        szyfrujR(ToLcrc(kDefaultPasswordKey), b.data(), static_cast<int32_t>(b.size()));
        slots[k] = b;
        // A slot is a length byte and 20 bytes of room, 21 in all: for k = 0 the length is at 20
        // and the bytes start at 21, for k = 1 they are at 41 and 42. Passwords given here must
        // therefore fit in 20 bytes.
        block[20 + 21 * k] = static_cast<uint8_t>(b.size());
        std::copy(b.begin(), b.end(), block + 21 + 21 * k);
    }
    block[62] = static_cast<uint8_t>(user.size());
    block[63] = static_cast<uint8_t>(admin.size());
    uint16_t crc = 0x8005;
    // Check2 carries on from the starting value in `crc`, so the block must be complete, plain
    // lengths included, before this call.
    Check2(crc, block, 64);
    Bytes h;
    // The file differs from the block: the constant comes before the version, and a slot is
    // written with just its used bytes. The header's length thus depends on the passwords, while
    // the block always has 64 bytes.
    h.u16(1003).u32(0x16AC7385).u32(1).u32(made).u32(saved).u32(static_cast<uint32_t>(work));
    for (auto& s : slots) h.u8(static_cast<int>(s.size())).raw(s);
    h.u8(block[62]).u8(block[63]).u16(crc).u16(0);
    return h.v;
}

// Type 1002 and version 1, the two settings, then the lowest percentage for each grade, from 6
// down to 2. With five grades this makes 11 bytes.
std::vector<uint8_t> Options(int random, int litera, std::vector<int> grades) {
    Bytes b;
    b.u16(1002).u16(1).u8(random).u8(litera);
    for (int g : grades) b.u8(g);
    return b.v;
}

std::vector<uint8_t> Question(int type, const std::string& text,
                              std::vector<std::pair<std::string, int>> answers, int width = 0) {
    Bytes b;
    b.u16(type).u8(1).str(text);
    // The format has four answers in every question and no count of them, so the missing ones are
    // written as empty texts worth 0 points.
    answers.resize(4);
    for (auto& [t, p] : answers) b.str(t).u8(p);
    b.u8(width);
    return b.v;
}

// `count` is written as given and not taken from `items`, which lets a test make the two disagree.
std::vector<uint8_t> Collection(int count, int limit, int delta,
                                const std::vector<std::vector<uint8_t>>& items) {
    Bytes b;
    b.u16(50).u16(count).u16(limit).u16(delta);
    for (auto& i : items) b.raw(i);
    return b.v;
}

// Packed as DOS does it, the date in the high word and the time in the low one. 0x24AD is year
// 1980 + 18, month 5, day 13; 0x7044 is 14 hours, 2 minutes and 4 units of two seconds, so 8
// seconds.
constexpr uint32_t kMade = 0x24AD7044;   // 1998-05-13 14:02:08
constexpr uint32_t kSaved = 0x24AE8C21;  // 1998-05-14 17:33:02

class MtwShow : public testing::InTempDir {
  protected:
    static std::vector<uint8_t> File(const std::vector<uint8_t>& header,
                                     const std::vector<uint8_t>& options,
                                     const std::vector<uint8_t>& collection) {
        std::vector<uint8_t> f = header;
        f.insert(f.end(), options.begin(), options.end());
        f.insert(f.end(), collection.begin(), collection.end());
        return f;
    }
    // The empty third answer is a deliberate gap: Lublin stands after it and does not count, so
    // the first question has two counted answers. With no user password the file opens freely, and
    // "dyrektor" guards the key alone.
    static std::vector<uint8_t> Geography() {
        return File(
            Header(kMade, kSaved, 3725, "", "dyrektor"), Options(0, 0, {100, 90, 70, 50, 30}),
            Collection(
                2, 10, 10,
                {Question(1001, Utf8ToMazovia("Stolicą Polski jest"),
                          {{Utf8ToMazovia("Kraków"), 0}, {"Warszawa", 2}, {"", 0}, {"Lublin", 1}}),
                 Question(10003, Utf8ToMazovia("Rzeka w Krakowie"),
                          {{Utf8ToMazovia("Wisła"), 3}, {Utf8ToMazovia("wisła"), 1}}, 60)}));
    }
    static void ExpectRefused(const Outcome& r, const std::string& what) {
        EXPECT_EQ(r.exit_code, 1) << what;
        EXPECT_EQ(Lines(r.err), 1) << what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << what;
        // AddressSanitizer by default also ends a program with exit code 1, so its report has to
        // be looked for by name.
        EXPECT_EQ(r.err.find("ERROR: AddressSanitizer"), std::string::npos) << what;
    }
};

TEST_F(MtwShow, JsonReportsAnIndependentlyMadeFileExactly) {
    Write("GEO.MTW", Geography());
    Outcome r = Mtw("show --json --password-stdin GEO.MTW", "dyrektor\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // Parsed values are compared, so the order of members and the spacing do not matter, but a
    // member too many or too few does. `max_points` is the best single answer: 3 and 1 give 3, not
    // 4.
    const Json expected = Json::parse(R"({
      "file_header": {"version": 1, "created": "1998-05-13 14:02:08",
                      "modified": "1998-05-14 17:33:02", "work_seconds": 3725,
                      "user_password": false, "admin_password": true},
      "options": {"random_order": false, "litera": 0, "labels": "digits",
                  "grades": [100, 90, 70, 50, 30]},
      "questions": [
        {"kind": "choice", "text": "Stolicą Polski jest",
         "answers": [{"text": "Kraków", "points": 0}, {"text": "Warszawa", "points": 2},
                     {"text": "", "points": 0}, {"text": "Lublin", "points": 1}],
         "width": 0, "answers_counted": 2, "max_points": 2},
        {"kind": "written", "text": "Rzeka w Krakowie",
         "answers": [{"text": "Wisła", "points": 3}, {"text": "wisła", "points": 1},
                     {"text": "", "points": 0}, {"text": "", "points": 0}],
         "width": 60, "answers_counted": 2, "max_points": 3}]
    })");
    EXPECT_EQ(Json::parse(r.out), expected);
}

struct LabelCase {
    int litera;
    const char* labels;
};

class MtwLabels : public MtwShow, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MtwLabels, LabelModeIsNamed) {
    Write("L.MTW",
          File(Header(kMade, kMade, 0, "", ""), Options(1, GetParam().litera, {95, 90, 75, 60, 50}),
               Collection(0, 0, 5, {})));
    Outcome r = Mtw("show --json L.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["options"]["labels"], GetParam().labels);
    EXPECT_EQ(j["options"]["litera"], GetParam().litera);
    EXPECT_EQ(j["options"]["random_order"], true);
    // A test without questions must give an empty array, not a missing member.
    EXPECT_EQ(j["questions"], Json::array());
}

// The values act as two bits: 1 turns letters on and 2 makes them capital. So 3 gives capitals,
// while 2 without 1 still gives digits.
INSTANTIATE_TEST_SUITE_P(Modes, MtwLabels,
                         ::testing::Values(LabelCase{0, "digits"}, LabelCase{1, "small"},
                                           LabelCase{2, "digits"}, LabelCase{3, "capital"}));

TEST_F(MtwShow, TextShowsHeaderOptionsAndEveryQuestion) {
    Write("GEO.MTW", Geography());
    Outcome r = Mtw("show --password-stdin GEO.MTW", "dyrektor\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Each piece is looked for on its own, so their order is not checked. 3725 s is 3600 + 2 * 60
    // + 5, and the 5 points in all are the best answers of the two questions, 2 + 3.
    for (const char* want :
         {"Utworzony: 1998-05-13 14:02:08", "Zmieniony: 1998-05-14 17:33:02", "3725 s (1:02:05)",
          "Hasło użytkownika: brak", "Hasło administratora: ustawione", "Kolejność pytań: stała",
          "cyfry 1) 2) 3) 4)", "6 od 100%", "2 od 30%", "1. [wyboru] Stolicą Polski jest",
          "2) Warszawa — 2 pkt", "4) Lublin — 1 pkt (poza grą",
          "2. [z wpisywaniem] Rzeka w Krakowie", "1. Wisła — 3 pkt", "szerokość okna: 60",
          "razem 5 pkt"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
}

// The user password (or none, for a test without one) opens a test, not its
// key: the questions and each question's points show, which answers score
// does not; the administrator password shows the key.
TEST_F(MtwShow, WithoutTheAdministratorPasswordTheKeyStaysHidden) {
    Write("GEO.MTW", Geography());
    Write("OBA.MTW", File(Header(kMade, kSaved, 0, "uczen", "dyrektor"),
                          Options(0, 0, {100, 90, 70, 50, 30}),
                          Collection(1, 10, 10,
                                     {Question(1001, "Stolica",
                                               {{"Krakow", 0}, {"Warszawa", 2}, {"Lublin", 1}})})));
    struct Case {
        const char* file;
        const char* input;  // "" without --password-stdin
        bool key;
    };
    // GEO.MTW has no user password, so its first input line is the administrator's. OBA.MTW has
    // both: the user's line opens it, a second line adds the key, and the administrator's line
    // alone does both.
    const Case cases[] = {
        {"GEO.MTW", "", false},           {"GEO.MTW", "dyrektor\n", true},
        {"OBA.MTW", "uczen\n", false},    {"OBA.MTW", "uczen\ndyrektor\n", true},
        {"OBA.MTW", "dyrektor\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " given " + c.input);
        const std::string flag = *c.input ? "--password-stdin " : "";
        const Outcome j = Mtw("show --json " + flag + c.file, c.input);
        ASSERT_EQ(j.exit_code, 0) << j.err;
        const Json shown = Json::parse(j.out);
        EXPECT_EQ(shown.contains("key_hidden"), !c.key);
        for (const Json& q : shown["questions"]) {
            EXPECT_TRUE(q.contains("max_points"));
            // The accepted texts of a written question are the key themselves, so the whole list
            // is emptied. A choice question keeps its answers and loses their points.
            if (!c.key && q["kind"] == "written") {
                EXPECT_EQ(q["answers"], Json::array());
            }
            for (const Json& a : q["answers"]) EXPECT_EQ(a.contains("points"), c.key) << a;
        }
        const Outcome t = Mtw("show " + flag + c.file, c.input);
        ASSERT_EQ(t.exit_code, 0) << t.err;
        // In OBA.MTW the answers are worth 0, 2 and 1 with no gap between them, so a sum would
        // show 3 here.
        EXPECT_NE(t.out.find("najwięcej: 2 pkt"), std::string::npos) << t.out;
        EXPECT_EQ(t.out.find("Warszawa — 2 pkt") != std::string::npos, c.key) << t.out;
        if (std::string(c.file) == "GEO.MTW") {  // the written answer's accepted texts
            EXPECT_EQ(t.out.find("Wisła") != std::string::npos, c.key) << t.out;
        }
        EXPECT_EQ(t.out.find("Klucz odpowiedzi chroni hasło administratora") != std::string::npos,
                  !c.key);
        // Export needs the key: without it, it is refused and writes nothing.
        const Outcome e = Mtw("export --format gift " + flag + c.file, c.input);
        EXPECT_EQ(e.exit_code, c.key ? 0 : 1) << e.err;
        if (!c.key) {
            EXPECT_TRUE(e.out.empty()) << e.out;
            EXPECT_NE(e.err.find("klucz odpowiedzi testu chroni hasło administratora"),
                      std::string::npos)
                << e.err;
        }
    }
    // A wrong administrator password after the right user password is refused.
    const Outcome zle = Mtw("show --password-stdin OBA.MTW", "uczen\nzle\n");
    EXPECT_EQ(zle.exit_code, 1);
    EXPECT_NE(zle.err.find("Podałeś błędne hasło!"), std::string::npos) << zle.err;
}

class MtwPassword : public MtwShow {
  protected:
    void SetUp() override {
        // The stored password is five Mazovia bytes, while the tests below type it in UTF-8, where
        // it is longer. It matches only when the program converts its input.
        Write("P.MTW", File(Header(kMade, kSaved, 0, Utf8ToMazovia("żółw1"), ""),
                            Options(1, 1, {95, 90, 75, 60, 50}),
                            Collection(1, 5, 5, {Question(1001, "2+2=", {{"3", 0}, {"4", 2}})})));
    }
};

TEST_F(MtwPassword, WithoutThePasswordOnlyTheFileHeaderIsShown) {
    Outcome r = Mtw("show --json P.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Json j = Json::parse(r.out);
    // The one member is the file header. A password that was not given is no error, unlike a wrong
    // one: the exit code stays 0.
    EXPECT_EQ(j.size(), 1u);
    EXPECT_EQ(j["file_header"]["user_password"], true);
    Outcome text = Mtw("show P.MTW");
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_EQ(text.out.find("2+2="), std::string::npos);
}

TEST_F(MtwPassword, RightPasswordFromStandardInputShowsEverything) {
    Outcome r = Mtw("show --json --password-stdin P.MTW", "żółw1\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["questions"][0]["text"], "2+2=");
    // A line end of either kind is not part of the password, and input that stops without one is
    // accepted too.
    EXPECT_EQ(Mtw("show --json --password-stdin P.MTW", "żółw1\r\n").exit_code, 0);
    EXPECT_EQ(Mtw("show --json --password-stdin P.MTW", "żółw1").exit_code, 0);
}

TEST_F(MtwPassword, WrongPasswordIsRefused) {
    // In turn: no Polish letters, one character short, one too many, an empty line, no input at
    // all, and capitals.
    for (const char* wrong : {"zolw1\n", "żółw\n", "żółw12\n", "\n", "", "ŻÓŁW1\n"}) {
        Outcome r = Mtw("show --json --password-stdin P.MTW", wrong);
        EXPECT_EQ(r.exit_code, 1) << wrong;
        EXPECT_EQ(r.err, "Podałeś błędne hasło!\n") << wrong;
        EXPECT_TRUE(r.out.empty()) << wrong;
    }
}

TEST_F(MtwShow, FileCutShortAtAnyByteIsRefused) {
    const std::vector<uint8_t> full = Geography();
    // `n` is the number of bytes kept, from none to one short of the whole. The full file opens
    // without a password, so the cut alone causes the refusal.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Write("CUT.MTW", std::vector<uint8_t>(full.begin(), full.begin() + n));
        ExpectRefused(Mtw("show --json CUT.MTW"), "cut at " + std::to_string(n));
    }
}

TEST_F(MtwShow, ChangedByteOfTheHeaderBlockIsRefused) {
    const std::vector<uint8_t> full = Geography();
    // Version, dates, work time, the slots with their lengths and the plain
    // lengths: everything of the checked block that the file holds.
    const std::size_t end = 2 + 4 + 4 + 12 + 1 + 0 + 1 + 8 + 2;
    // Bytes 0 to 5 are the type number and the constant. The sum above is 34, where the 0 stands
    // for the empty user slot and the 8 for "dyrektor"; the checksum begins at 34 and is left as
    // it was.
    for (std::size_t i = 6; i < end; ++i) {
        std::vector<uint8_t> bad = full;
        bad[i] ^= 0x10;
        Write("BAD.MTW", bad);
        ExpectRefused(Mtw("show --json BAD.MTW"), "byte " + std::to_string(i));
    }
}

struct Damaged {
    // Also becomes the name of the test case, so it must be unique and made of letters and digits.
    const char* label;
    std::vector<uint8_t> file;
    const char* reason;  // part of the line on standard error
};

class MtwDamaged : public MtwShow, public ::testing::WithParamInterface<Damaged> {};

TEST_P(MtwDamaged, IsRefusedWithItsReason) {
    Write("D.MTW", GetParam().file);
    Outcome r = Mtw("show D.MTW");
    ExpectRefused(r, GetParam().label);
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line begins with the file's name.
    EXPECT_EQ(r.err.rfind("D.MTW: ", 0), 0u) << r.err;
}

std::vector<uint8_t> WithVersion(int v) {
    std::vector<uint8_t> h = Header(kMade, kMade, 0, "", "");
    // The version's low byte follows the two-byte type and the four-byte constant. The checksum
    // still belongs to version 1, so the version has to be judged first for its own message to
    // appear.
    h[6] = static_cast<uint8_t>(v);
    return h;
}

std::vector<uint8_t> LongSlot() {
    Bytes b;
    // The slot claims 21 bytes, one more than the block has room for, and all 21 are there, so the
    // file is not refused for being short.
    b.u16(1003).u32(0x16AC7385).u32(1).u32(kMade).u32(kMade).u32(0).u8(21);
    for (int i = 0; i < 21; ++i) b.u8('x');
    b.u8(0).u8(20).u8(0).u16(0).u16(0);
    return b.v;
}

// Sound parts for the damaged files, so that each case has one thing wrong. No password is set,
// and none is asked for before the damage is found.
const std::vector<uint8_t> kOk = Header(kMade, kMade, 0, "", "");
const std::vector<uint8_t> kOpt = Options(1, 1, {95, 90, 75, 60, 50});
const std::vector<uint8_t> kQ = Question(1001, "q", {{"a", 1}, {"b", 0}});

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> f;
    for (auto& p : parts) f.insert(f.end(), p.begin(), p.end());
    return f;
}

// Each case keeps the other rules so that its own is the one met. The count of 16381 has an equal
// limit, and the count beyond the limit has both its questions present. The bytes EA 03 are type
// 1002 with version 2 after it; 12 27 is the type number 10002 with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Files, MtwDamaged,
    ::testing::Values(
        Damaged{"WrongHeaderVersion", Cat({WithVersion(2), kOpt, Collection(0, 5, 5, {})}),
                "Zła wersja"},
        Damaged{
            "WrongOptionsVersion",
            Cat({kOk, {0xEA, 0x03, 0x02, 0x00, 1, 1, 95, 90, 75, 60, 50}, Collection(0, 5, 5, {})}),
            "pytań Zła wersja"},
        Damaged{"OptionsFirst", Cat({kOpt, kOk, Collection(0, 5, 5, {})}), "nie jest plik testu"},
        Damaged{"CollectionSecond", Cat({kOk, Collection(0, 5, 5, {}), kOpt}), "złej kolejności"},
        Damaged{"TwoOptionHeaders", Cat({kOk, kOpt, kOpt}), "złej kolejności"},
        Damaged{"CountBeyondLimit", Cat({kOk, kOpt, Collection(2, 1, 5, {kQ, kQ})}), "zbiór pytań"},
        Damaged{"CountBeyond16380", Cat({kOk, kOpt, Collection(16381, 16381, 5, {kQ})}),
                "zbiór pytań"},
        Damaged{"HeaderAsItem", Cat({kOk, kOpt, Collection(1, 5, 5, {kOk})}), "nie jest pytaniem"},
        Damaged{"BaseQuestionItem", Cat({kOk, kOpt, Collection(1, 5, 5, {{0x12, 0x27}})}),
                "bez rodzaju"},
        Damaged{"PasswordLongerThan20", Cat({LongSlot(), kOpt, Collection(0, 5, 5, {})}),
                "Uszkodzony nagłówek"},
        Damaged{"NotATest", {'P', 'K', 3, 4, 0, 0, 0, 0}, "nie jest plik testu"},
        Damaged{"Empty", {}, "niepełny"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST_F(MtwShow, MissingFileIsRefused) {
    Outcome r = Mtw("show NIE_MA.MTW");
    ExpectRefused(r, "missing");
    EXPECT_NE(r.err.find("NIE_MA.MTW"), std::string::npos);
}

TEST_F(MtwShow, SamplesAreWhatTheWriterMakesOfThem) {
    std::filesystem::create_directory("made");
    Outcome r = Mtw("samples made");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The input each sample needs to open. GEOGRAF.MTW opens even though standard input is empty.
    const std::pair<const char*, const char*> samples[] = {
        {"GEOGRAF.MTW", ""}, {"MATEMAT.MTW", "nauczyciel\n"}, {"HISTORIA.MTW", "uczen1\n"}};
    for (const auto& [name, password] : samples) {
        const std::string committed = Slurp(std::string(MTW_SOURCE_DIR) + "/samples/" + name);
        // Slurp gives an empty string for a missing file, so without this check two missing files
        // would compare as equal.
        ASSERT_FALSE(committed.empty()) << name;
        // The bytes must match exactly, so nothing in a sample may depend on the time or place of
        // the run.
        EXPECT_EQ(Slurp(std::string("made/") + name), committed) << name;
        EXPECT_EQ(
            Mtw(std::string("show --json --password-stdin made/") + name, password).exit_code, 0)
            << name;
    }
}

}  // namespace
}  // namespace mtw
