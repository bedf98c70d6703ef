#pragma once
// The archive of a lesson (mtw archive DIR): the results file and its
// answers journal go together into the folder DIR, under the name of the
// day ("2027-01-02.WYN" beside "2027-01-02.ODP", "2027-01-02-2.WYN" for a
// second lesson that day), and the lab's files are left with the runs still
// in progress only, so that the next class begins afresh.
//
// All of it is done under the lock of the results folder (records/
// blokada.h), the results file's and the journal's, so no run takes a
// place or adds an answer meanwhile; a run that waited for the lock finds
// the new file under the name and goes there.
//
// A run in progress is one that is not finished by the rule of
// ukonczenie.h and began less than a day ago. It goes on whole in the new
// file: its record and every answer it gave so far are carried over (the
// answers pointing at the record's new place), so the archive keeps no
// half of it. The student's program finds its record there (plik_wynikow.h)
// and goes on writing it; what it wrote into the old file while the
// archive was made is taken along.
//
// Nothing is lost if the command is killed midway: the whole lesson is
// first copied as it is beside the archive under hidden names (".NAME.WYN"
// and ".NAME.ODP", removed at the end), then the archive is written (its
// journal first: a journal alone is no lesson), and only then are the lab's
// files replaced, each whole in one rename. Killed before the end, the
// hidden copy holds every run with its answers.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/result.h"
#include "platform/base/scoped_seam.h"

namespace mtw {

struct Archiwum {
    std::string wyniki;     // the archive's results file
    std::string dziennik;   // its journal ("" when the lab had none)
    std::size_t przebiegi = 0;    // runs archived
    std::size_t w_toku = 0;       // runs in progress carried over
    std::size_t odpowiedzi = 0;   // answers archived
};

// Archives the lesson of the results file `wyniki` (its journal beside it)
// into the folder `dir`, for the day of `teraz`; `tests` as for the views
// (KatalogiTestow), to tell the finished runs. A failure names the file
// and the cause; whatever step it stopped at, every record and answer is
// in the lab's files or in the archive.
Result<Archiwum> Archiwizuj(const std::string& wyniki, const std::string& dir,
                            const std::string& tests, const WallTime& teraz);

// Tests stop the archive after step `krok` (1: the whole copy made, 2: the
// archive's journal written, 3: its results file, 4: the lab's journal
// replaced, 5: its results file, 6: the copy removed): the hook is called
// after each.
std::function<void(int krok)> SetKrokArchiwumForTest(std::function<void(int krok)> hook);
using ScopedKrokArchiwum = ScopedSeam<&SetKrokArchiwumForTest>;

}  // namespace mtw
