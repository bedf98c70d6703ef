/*
 * Keeps one process-wide handler and hands it each message, falling back to standard error, in
 * UTF-8, while the handler is empty.
 */
#include "platform/ui/msghook.h"

#include <cstdio>

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"

namespace mtw {
namespace {

// Built on first use, so a call during static initialisation already finds it.
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

}  // namespace

uint16_t ShowMessage(const std::string& text, uint16_t options) {
    if (Handler()) return Handler()(text, options);
    std::fprintf(stderr, "%s\n", MazoviaToUtf8(text).c_str());
    return cmCancel;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

}  // namespace mtw
