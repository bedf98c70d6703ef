/*
 * Keeps recent texts in one process-wide map from list number to a deque with the newest in front;
 * adding reorders a list, and reading copies out of it.
 */
#include "platform/ui/histlist.h"

#include <algorithm>
#include <deque>
#include <map>

namespace mtw {
namespace {

std::map<uint8_t, std::deque<std::string>>& Lists() {
    static std::map<uint8_t, std::deque<std::string>> lists;
    return lists;
}

}  // namespace

void HistoryAdd(uint8_t id, const std::string& text) {
    if (text.empty()) return;
    // Creates the list on first use. The old duplicate goes before the insertion, so repeating a
    // text in a full list drops no other entry.
    std::deque<std::string>& list = Lists()[id];
    auto old = std::find(list.begin(), list.end(), text);
    if (old != list.end()) list.erase(old);
    list.push_front(text);
    if (list.size() > kMaxHistory) list.pop_back();
}

std::size_t HistoryCount(uint8_t id) {
    auto it = Lists().find(id);
    return it == Lists().end() ? 0 : it->second.size();
}

std::string HistoryStr(uint8_t id, std::size_t index) {
    auto it = Lists().find(id);
    if (it == Lists().end() || index >= it->second.size()) return {};
    return it->second[index];
}

void ClearHistory() {
    Lists().clear();
}

}  // namespace mtw
