/*
 * Passes a message to the installed handler and returns its answer; with no handler the text goes
 * to standard error and the answer is cmCancel.
 */
#include "views/messages.h"

#include <cstdio>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

uint16_t ConsoleMessage(const std::string& text, uint16_t options) {
    static const char* const kKinds[] = {"Ostrzeżenie", "Błąd", "Informacja", "Potwierdzenie"};
    // The low two bits pick the kind, so 1 gives "Błąd", and the mask keeps the index inside the
    // four entries.
    std::string line = kKinds[options & 3];
    line += ": ";
    line += MazoviaToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return cmCancel;
}

MessageHandler& Current() {
    static MessageHandler h;
    return h;
}

}  // namespace

uint16_t ShowMessage(const std::string& text, uint16_t options) {
    return Current() ? Current()(text, options) : ConsoleMessage(text, options);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler old = std::move(Current());
    Current() = std::move(handler);
    return old;
}

}  // namespace mtw
