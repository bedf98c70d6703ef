#pragma once
// For the live view: the last question each run answered, from the answers
// journal, which is read on from where the previous reading stopped, so a
// lab's journal costs only its new records at every change.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace mtw {

class OstatniePytania {
  public:
    // Reads the records added to the journal `path` since the last call. A
    // journal that became shorter (archived, replaced) is read afresh; an
    // incomplete or damaged record stops the reading where it is, to be
    // tried again next time. A missing journal is no journal yet.
    void Doczytaj(const std::string& path, uint32_t key);
    // The number in the test file of the last question answered by the run
    // whose record is at byte `pos` of the results file and started at
    // `start`; nothing when the journal has none of its answers.
    std::optional<uint16_t> Ostatnie(uint32_t pos, uint32_t start) const;

  private:
    uint64_t przeczytane_ = 0;
    std::unordered_map<uint64_t, uint16_t> ostatnie_;
};

}  // namespace mtw
