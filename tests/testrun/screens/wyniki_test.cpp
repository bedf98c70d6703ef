// The record of a test run in the results file: written when the student
// confirms the data, rewritten after every points window and at the end, not
// written for a cancelled data dialog or a learning run; a run whose record
// gets no place stops before its first question, a failure later is told
// once, when the run is over.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "run_fixture.h"

namespace mtw {
namespace {

class WynikiTest : public testing::RunTest {
  protected:
    std::vector<std::string> Bledy() const {
        std::vector<std::string> out;
        for (const std::string& m : Komunikaty())
            if (m.rfind("Błąd zapisu do pliku z wynikami!", 0) == 0) out.push_back(m);
        return out;
    }
    // The results file stops opening once the start check has seen it open
    // (the share goes away as the student types the data).
    static FileFaultHook ZnikaPoSprawdzeniu() {
        auto opens = std::make_shared<int>(0);
        const FileFaultHook cannot = CannotOpen(kNazwaWynikow);
        return [opens, cannot](FileOp op, const std::string& path, uint64_t at,
                               std::size_t* size) {
            if (op == FileOp::kOpen && path.ends_with(kNazwaWynikow) && ++*opens == 1) return 0;
            return cannot(op, path, at, size);
        };
    }
    // Counts the writes of the results file.
    FileFaultHook Licz(int* writes) {
        return [writes](FileOp op, const std::string& path, uint64_t, std::size_t*) {
            if (op == FileOp::kWrite && path.ends_with(kNazwaWynikow)) ++*writes;
            return 0;
        };
    }
};

TEST_F(WynikiTest, ARunOfThreeQuestionsKeepsItsOneRecordUpToDate) {
    nag.SetLos(false);
    Pytania({2, 3, 1});
    int writes = 0;
    ScopedFileFault licz(Licz(&writes));
    Uczen("Ala", "Kot", "2a", "7");
    std::vector<std::pair<int, int>> seen;  // the record as each question is shown
    auto zapisz = [&] {
        EXPECT_EQ(Wyniki().size(), kRUczenSize);
        seen.emplace_back(Rekord().Pkt, Rekord().AllPkt);
    };
    term->Then(zapisz).Type("1").Pause(1100);
    term->Then(zapisz).Type("3").Pause(1100);
    term->Then(zapisz).Type("0");
    EXPECT_EQ(Run(false, "HISTORIA.MTW"), cmOK);
    // What a run cut off while each question is shown leaves behind.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {4, 5}}));
    EXPECT_EQ(writes, 4) << "at the start, after questions 1 and 2, and at the end";
    ASSERT_EQ(Wyniki().size(), kRUczenSize);
    const RUczen r = Rekord();
    EXPECT_EQ(r.Imie, "Ala");
    EXPECT_EQ(r.Nazwisko, "Kot");
    EXPECT_EQ(r.Klasa, "2a");
    EXPECT_EQ(r.NrDziennik, 7);
    EXPECT_EQ(r.NazwaPliku, "HISTORIA.MTW");
    EXPECT_EQ(r.Pkt, 4);
    EXPECT_EQ(r.AllPkt, 6);
    EXPECT_EQ(r, Ucz);
    EXPECT_TRUE(Bledy().empty());
}

TEST_F(WynikiTest, EachRunAddsExactlyOneRecordAndLeavesTheEarlierAlone) {
    Pytania({2, 2});
    Uczen("Ala");
    Odpowiedzi("22");
    EXPECT_EQ(Run(false), cmOK);
    const std::string first = Wyniki();
    ASSERT_EQ(first.size(), kRUczenSize);

    Uczen("Ola");
    Odpowiedzi("10");
    EXPECT_EQ(Run(false), cmOK);
    ASSERT_EQ(Wyniki().size(), 2 * kRUczenSize);
    EXPECT_EQ(Wyniki().substr(0, kRUczenSize), first);
    EXPECT_EQ(Rekord(1).Imie, "Ola");
    EXPECT_EQ(Rekord(1).Pkt, 1);
    EXPECT_EQ(Rekord(1).AllPkt, 4);
}

TEST_F(WynikiTest, ACancelledDataDialogLeavesNoWindowAndNoRecord) {
    Pytania({1});
    term->Type("Ala").Key(kbEsc);
    EXPECT_EQ(Run(false), kBrakOkna);
    EXPECT_FALSE(SaWyniki());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(log.empty()) << "no question was shown";
}

TEST_F(WynikiTest, ALearningRunWritesNothing) {
    Pytania({1, 1});
    Uczen();
    Odpowiedzi("11");
    EXPECT_EQ(Run(false), cmOK);
    const std::string before = Wyniki();
    int writes = 0;
    ScopedFileFault licz(Licz(&writes));
    term->Type("0").Type(" ").Type("1").Type("1");
    EXPECT_EQ(Run(true), cmOK);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Wyniki(), before);
}

TEST_F(WynikiTest, ARunWhoseFirstRecordGetsNoPlaceStopsBeforeTheFirstQuestion) {
    struct Case {
        const char* why;
        FileFaultHook fault;
        const char* cause;
    };
    for (const Case& c : {Case{"the folder goes away", ZnikaPoSprawdzeniu(), "brak uprawnień"},
                          Case{"the disk is full", DiskFullAt(kNazwaWynikow, 0),
                               "brak miejsca na dysku"}}) {
        SCOPED_TRACE(c.why);
        messages.clear();
        log.clear();
        Pytania({1, 1, 1});
        ScopedFileFault fault(c.fault);
        Uczen();
        EXPECT_EQ(Run(false), kBrakOkna) << "no question is shown";
        EXPECT_TRUE(log.empty());
        const std::vector<std::string> shown = Komunikaty();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], std::string("Błąd zapisu do pliku z wynikami! (") + c.cause +
                                ") Test nie może się odbyć.");
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        EXPECT_EQ(Wyniki(), "") << "no part of a record stays behind";
    }
}

TEST_F(WynikiTest, AFailureDuringTheRunKeepsTheLastRecordWrittenAndIsToldOnce) {
    Pytania({2, 2, 2});
    Uczen();
    std::optional<ScopedFileFault> fault;
    term->Type("2").Pause(1100);
    // The share goes away while the second question is shown.
    term->Then([&] { fault.emplace(CannotOpen(kNazwaWynikow)); }).Type("1").Pause(1100);
    term->Type("2");
    EXPECT_EQ(Run(false), cmOK);
    EXPECT_EQ(Bledy().size(), 1u);
    fault.reset();
    EXPECT_EQ(Rekord().Pkt, 2);
    EXPECT_EQ(Rekord().AllPkt, 2);
}

TEST_F(WynikiTest, WithoutAnyWayToLockTheFileTheRunIsRefusedBeforeTheDataDialog) {
    Pytania({1});
    // A share without byte-range locks on which no lock file can be made.
    ScopedFileFault fault([](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op == FileOp::kLock) return ENOLCK;
        return op == FileOp::kOpen && BaseName(path) == kNazwaBlokadyWynikow ? EACCES : 0;
    });
    EXPECT_EQ(Run(false), kBrakOkna);  // no key was typed: the dialog never opened
    const std::vector<std::string> shown = Komunikaty();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Nie można zarezerwować miejsca w pliku z wynikami ", 0), 0u)
        << shown[0];
    EXPECT_NE(shown[0].find("Test nie może się odbyć."), std::string::npos);
    EXPECT_FALSE(SaWyniki());
}

TEST_F(WynikiTest, WithoutByteRangeLocksTheRunKeepsItsRecordThroughTheLockFile) {
    Pytania({2});
    ScopedFileFault fault([](FileOp op, const std::string&, uint64_t, std::size_t*) {
        return op == FileOp::kLock ? ENOLCK : 0;
    });
    Uczen("Ala");
    Odpowiedzi("2");
    EXPECT_EQ(Run(false), cmOK);
    ASSERT_EQ(Wyniki().size(), kRUczenSize);
    EXPECT_EQ(Rekord().Pkt, 2);
    EXPECT_TRUE(Bledy().empty());
    EXPECT_FALSE(std::filesystem::exists(kNazwaBlokadyWynikow));
}

TEST_F(WynikiTest, AResultsFileThatCannotBeWrittenRefusesTheRunBeforeTheDataDialog) {
    Pytania({1});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        FileFaultHook hook;
        const char* cause;
    };
    const std::string file = kNazwaWynikow;
    const Case cases[] = {
        {"cannot be opened", [] {}, CannotOpen(kNazwaWynikow), "brak uprawnień"},
        {"at its size limit",
         [&] {
             std::ofstream(file, std::ios::binary).flush();
             std::filesystem::resize_file(file, kMaxResultsFileSize - 10);
         },
         {}, "plik jest za duży"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        messages.clear();
        ScopedFileFault fault(c.hook);
        EXPECT_EQ(Run(false), kBrakOkna);  // no key was typed: the dialog never opened
        const std::vector<std::string> shown = Komunikaty();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("Nie można zapisać wyników do pliku ", 0), 0u) << shown[0];
        EXPECT_TRUE(shown[0].ends_with(std::string(": ") + c.cause +
                                       ". Test nie może się odbyć."))
            << shown[0];
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
    }
    EXPECT_EQ(std::filesystem::file_size(file), kMaxResultsFileSize - 10);  // untouched
}

TEST_F(WynikiTest, AFailureIsToldByItsOwnRunOnly) {
    Pytania({1, 1});
    {
        ScopedFileFault fault(ZnikaPoSprawdzeniu());
        Uczen();
        EXPECT_EQ(Run(false), kBrakOkna);
    }
    EXPECT_EQ(Bledy().size(), 1u);
    messages.clear();

    // A learning run writes nothing, so it has no failure to tell.
    term->Type("1").Type("1");
    EXPECT_EQ(Run(true), cmOK);
    EXPECT_TRUE(messages.empty());

    // Nor does a test without questions, which never runs: it says only that.
    TCollection pusta;
    EXPECT_EQ(Run(false, "PUSTY.MTW", &pusta), cmCancel);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MZ("Test nie zawiera pytań."));
    messages.clear();

    // The next test, with the folder back, is written and says nothing.
    Uczen("Ola");
    Odpowiedzi("10");
    EXPECT_EQ(Run(false), cmOK);
    EXPECT_TRUE(Bledy().empty());
    ASSERT_EQ(Wyniki().size(), kRUczenSize);
    EXPECT_EQ(Rekord().Imie, "Ola");
    EXPECT_EQ(Rekord().Pkt, 1);
}

}  // namespace
}  // namespace mtw
