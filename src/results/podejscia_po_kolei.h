#pragma once
// What the answers journal says of each run, for a reading of the results
// file from its first record to its last: the journal is read alongside, in
// bounded room, instead of whole. Its records come in the order they were
// written, so the runs of one lesson interleave and a record never reaches
// back further from the furthest run met so far than a first reading of the
// journal measured (its reach); once the journal has passed a run by more
// than that, the run has all its answers and is let go. What is kept is the
// runs within that reach, whatever the size of the files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "records/dziennik.h"
#include "results/ostatnie_pytanie.h"

namespace mtw {

// The place (from 0) in the results file of the run a journal record belongs
// to, or nothing when its place is no record's.
std::optional<std::size_t> MiejsceWyniku(const RDziennik& d);

// How far back the records given by `nastepny` reach: the most by which a
// record's place lies before the furthest place of the records before it.
std::size_t ZasiegDziennika(const std::function<bool(RDziennik*)>& nastepny);

class PodejsciaPoKolei {
  public:
    // The journal `path` under key `key`; read once here for its reach. A
    // journal that cannot be read is no journal.
    PodejsciaPoKolei(std::string path, uint32_t key);
    // All the journal holds of the run whose record is the `nr`-th (from 0)
    // of the results file and started at `start`, or null; valid until the
    // next call. Asked for in the order of the file; a place before one
    // asked already reads the journal again from its start.
    const PodejscieWDzienniku* Podejscie(std::size_t nr, uint32_t start);
    // The runs kept at the moment (for the benchmark and the tests).
    std::size_t Trzymane() const { return okno_.size(); }

  private:
    void OdPoczatku();
    std::string path_;
    uint32_t key_;
    CzytnikDziennika czytnik_;
    bool otwarty_ = false;
    bool koniec_ = false;
    std::size_t zasieg_ = 0;
    std::size_t najdalej_ = 0;  // the furthest place read so far
    bool cos_ = false;          // some record read since the start
    std::size_t ostatni_ = 0;   // the place asked for last
    std::map<uint64_t, PodejscieWDzienniku> okno_;  // by place and start
};

}  // namespace mtw
