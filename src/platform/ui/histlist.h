#pragma once
// History lists: the texts last accepted in input lines, kept by a list
// number that the input lines of one purpose share (the file dialogs for
// tests use one number, those for options files another).

#include <cstdint>
#include <string>

namespace mtw {

// Keeps `text` as the newest entry of list `id`; an equal older entry moves
// up instead of appearing twice. Empty texts are not kept. A list keeps its
// kMaxHistory newest entries.
void HistoryAdd(uint8_t id, const std::string& text);

// Number of entries of list `id`.
std::size_t HistoryCount(uint8_t id);

// Entry `index` of list `id`, 0 being the newest; empty past the end.
std::string HistoryStr(uint8_t id, std::size_t index);

// Forgets every list.
void ClearHistory();

constexpr std::size_t kMaxHistory = 20;

}  // namespace mtw
