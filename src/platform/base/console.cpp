#include "platform/base/console.h"

#include <iconv.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>

#include "platform/base/ascii.h"

namespace mtw {
namespace {

// The locale name the environment asks for, in the order the C library
// takes them.
std::string RequestedLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return "";
}

bool NameSaysUtf8(std::string name) {
    name = AsciiLowered(name);
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// One run of iconv over all of `in`; a character the target lacks becomes
// "?" (after transliteration, where iconv has one).
std::string Convert(iconv_t cd, std::string_view in) {
    std::string out;
    char buf[1024];
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (il > 0) {
        char* op = buf;
        size_t ol = sizeof buf;
        const size_t r = iconv(cd, &ip, &il, &op, &ol);
        out.append(buf, static_cast<std::size_t>(op - buf));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // An invalid or unconvertible sequence: skip one UTF-8 character.
        out += '?';
        do {
            ++ip;
            --il;
        } while (il > 0 && (static_cast<unsigned char>(*ip) & 0xC0) == 0x80);
    }
    return out;
}

// Text for the console on its way out: whole UTF-8 characters are converted,
// a character cut by the buffer waits for its rest.
class ConsoleBuf : public std::streambuf {
  public:
    explicit ConsoleBuf(std::streambuf* to) : to_(to) {}

  protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return sync() == 0 ? traits_type::not_eof(c) : c;
        pending_ += static_cast<char>(c);
        if (c == '\n' || pending_.size() >= 4096) Flush(false);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        if (pending_.find('\n') != std::string::npos || pending_.size() >= 4096) Flush(false);
        return n;
    }
    int sync() override {
        Flush(true);
        return to_->pubsync() == 0 ? 0 : -1;
    }

  private:
    void Flush(bool all) {
        std::size_t whole = pending_.size();
        if (!all) {
            // Keep back an unfinished UTF-8 character at the end.
            std::size_t i = whole;
            while (i > 0 && (static_cast<unsigned char>(pending_[i - 1]) & 0xC0) == 0x80) --i;
            if (i > 0) {
                const unsigned char lead = static_cast<unsigned char>(pending_[i - 1]);
                const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (whole - (i - 1) < len) whole = i - 1;
            }
        }
        const std::string out = ForConsole(std::string_view(pending_).substr(0, whole));
        to_->sputn(out.data(), static_cast<std::streamsize>(out.size()));
        pending_.erase(0, whole);
    }

    std::streambuf* to_;
    std::string pending_;
};

}  // namespace

bool StdoutIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

int StdoutRows() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return 0;
    return ws.ws_row;
}

bool StdioIsTerminal() {
    return isatty(STDIN_FILENO) == 1 && StdoutIsTerminal();
}

bool LocaleIsUtf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void SetUpLocale(const char* program) {
    if (std::setlocale(LC_ALL, "")) return;
    const std::string wanted = RequestedLocale();
    if (!NameSaysUtf8(wanted)) return;
    if (!std::setlocale(LC_ALL, "C.UTF-8")) return;
    std::fprintf(stderr,
                 "%s: locale %s nie jest wygenerowane w systemie (locale-gen); "
                 "użyto C.UTF-8\n",
                 program, wanted.c_str());
}

bool ConsoleConverts() {
    // Plain ASCII is what a machine says with no locale set at all (a cron
    // job, a bare ssh session), not a terminal's choice: the text then goes
    // out as it is, UTF-8, like under a UTF-8 locale.
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "ANSI_X3.4-1968") != 0;
}

std::string ForConsole(std::string_view utf8) {
    if (!ConsoleConverts()) return std::string(utf8);
    const std::string target = std::string(nl_langinfo(CODESET)) + "//TRANSLIT";
    iconv_t cd = iconv_open(target.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string out = Convert(cd, utf8);
    iconv_close(cd);
    return out;
}

void SpeakConsoleCharset() {
    if (!ConsoleConverts()) return;
    // Never destroyed: the streams flush through them at the very end of the
    // program, after static objects are gone.
    static ConsoleBuf* const out = new ConsoleBuf(std::cout.rdbuf());
    static ConsoleBuf* const err = new ConsoleBuf(std::cerr.rdbuf());
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
}

void SetUpConsole(const char* program) {
    SetUpLocale(program);
    SpeakConsoleCharset();
}

void WriteAllToStdout(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(STDOUT_FILENO, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace mtw
