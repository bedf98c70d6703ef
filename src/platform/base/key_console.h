#pragma once
// The console as a full screen that shows lines and takes single keys: the
// terminal's alternate screen without echo or line editing while the object
// lives. The terminal is given back as it was on every way out: destruction,
// exit(), SIGINT, SIGTERM, SIGHUP and SIGQUIT. A wait blocks until a key, a
// change of a watched file, a resize or the timeout, and never spins.

#include <memory>
#include <string>
#include <vector>

namespace mtw {

class FileWatch;

class KeyConsole {
  public:
    // Takes over the terminal; nothing when standard input or output is not
    // a terminal. Only one may exist at a time.
    static std::unique_ptr<KeyConsole> Open();
    ~KeyConsole();
    KeyConsole(const KeyConsole&) = delete;
    KeyConsole& operator=(const KeyConsole&) = delete;

    // The terminal's size now (80 by 24 when it does not say).
    int Width() const;
    int Height() const;

    // Shows `lines` (UTF-8) from the top, each cut to the width, the rest of
    // the screen cleared; one write, so that nothing flickers. Only the rows
    // that differ from the last call are sent (all of them after a resize).
    void Show(const std::vector<std::string>& lines);
    // Something else wrote on the screen: the next Show clears it and sends
    // every row.
    void Repaint() { repaint_ = true; }

    enum class Woke {
        kKey,          // `*key` holds the byte typed
        kFileChanged,  // the watched file changed
        kResized,
        kTimeout,
        kInputEnded,  // standard input ended or failed: nobody can type any more
    };
    // Waits at most `timeout_ms` (-1: without end) for any of them.
    Woke Wait(FileWatch* watch, int timeout_ms, char* key);

  private:
    KeyConsole() = default;
    bool Start();
    std::vector<std::string> shown_;  // the rows on the screen, cut to its width
    int shown_width_ = -1, shown_height_ = -1;
    bool repaint_ = false;
};

}  // namespace mtw
