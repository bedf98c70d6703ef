#pragma once
// What the answers journal says of each run: the version of the test it
// answered (the header checksum of its first answer), how many answers it
// gave and the last question it answered. The journal is read on from where
// the previous reading stopped, so a lab's journal costs only its new
// records at every change; the views read it once from the start.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace mtw {

struct PodejscieWDzienniku {
    uint16_t suma = 0;        // the test header's checksum
    uint16_t odpowiedzi = 0;  // answers journalled
    uint16_t ostatnie = 0;    // the number in the test file of the last one
};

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
    // All the journal holds of that run, or null.
    const PodejscieWDzienniku* Podejscie(uint32_t pos, uint32_t start) const;

  private:
    uint64_t przeczytane_ = 0;
    std::unordered_map<uint64_t, PodejscieWDzienniku> podejscia_;
};

}  // namespace mtw
