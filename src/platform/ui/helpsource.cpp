/*
 * Compiles help source text into a help file image in two passes. CollectTopics splits the source
 * at .topic lines and records which contexts and names exist; CompileTopic then turns the bodies
 * into Mazovia lines and cross references. References are resolved only in the second pass, so
 * they may point to topics further down. Problems are added to a shared error list and work goes
 * on, so one run can report many of them, and an image is built only when that list is empty.
 */
#include "platform/ui/helpsource.h"

#include <cstdint>
#include <map>
#include <optional>

#include "platform/base/mazovia.h"
#include "platform/ui/helpfile.h"

namespace mtw {
namespace {

// The text is a view into the source, which must therefore outlive the compiler.
struct SourceLine {
    int number;
    std::string_view text;
};

struct SourceTopic {
    int line;
    std::vector<uint16_t> contexts;
    std::vector<SourceLine> body;
};

class Compiler {
  public:
    explicit Compiler(std::vector<std::string>* errors) : errors_(errors) {}

    bool Run(std::string_view source, std::string* image) {
        CollectTopics(source);
        // Skipped when errors exist, since text before the first .topic has then already been
        // reported.
        if (topics_.empty() && errors_->empty()) Error(1, "the source holds no topic");
        std::vector<std::unique_ptr<THelpTopic>> compiled;
        std::vector<std::vector<uint16_t>> contexts;
        for (const SourceTopic& t : topics_) {
            compiled.push_back(CompileTopic(t));
            contexts.push_back(t.contexts);
        }
        // Success is judged by the list alone, so the caller must pass it in empty. On failure the
        // image is left untouched.
        if (!errors_->empty()) return false;
        *image = BuildHelpFile(compiled, contexts);
        return true;
    }

  private:
    void Error(int line, const std::string& what) {
        errors_->push_back("line " + std::to_string(line) + ": " + what);
    }

    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }

    // A name may not start with a digit, so it can never be confused with a context number.
    static bool IsName(std::string_view s) {
        if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
        for (char c : s) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_';
            if (!ok) return false;
        }
        return true;
    }

    static std::optional<uint16_t> Number(std::string_view s) {
        // Five digits at most keep the sum within 99999, so it cannot overflow before the range
        // check: "65535" is accepted, "65536" is not.
        if (s.empty() || s.size() > 5) return std::nullopt;
        unsigned v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (v > 0xFFFF) return std::nullopt;
        return static_cast<uint16_t>(v);
    }

    void CollectTopics(std::string_view source) {
        int number = 0;
        for (;;) {
            ++number;
            std::size_t end = source.find('\n');
            std::string_view line = source.substr(0, end);
            // The rest becomes empty after the last line, but the loop ends on the saved position,
            // so a final line without a newline is still handled.
            source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            if (!line.empty() && line[0] == ';') {
            } else if (line.substr(0, 7) == ".topic " || line == ".topic") {
                // Cuts off just the six characters of ".topic". A line such as ".topics" does not
                // match and counts as ordinary text.
                StartTopic(number, line.substr(6));
            } else if (topics_.empty()) {
                if (!Trim(line).empty()) Error(number, "text before the first .topic");
            } else {
                topics_.back().body.push_back({number, line});
            }
            if (end == std::string_view::npos) break;
        }
        // Blank lines at the end of a body, such as those before the next .topic, are dropped;
        // blank lines inside it or at its start stay.
        for (SourceTopic& t : topics_)
            while (!t.body.empty() && t.body.back().text.empty()) t.body.pop_back();
    }

    void StartTopic(int line, std::string_view rest) {
        SourceTopic topic{line, {}, {}};
        rest = Trim(rest);
        std::string_view name;
        // Contexts are numbers separated by commas; a trailing word names the topic.
        while (!rest.empty()) {
            // For "10, 11 Intro" the words are "10", "11" and "Intro", giving contexts 10 and 11
            // and a name that stands for context 10.
            std::size_t cut = rest.find_first_of(", \t");
            std::string_view word = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : Trim(rest.substr(cut));
            // At most one comma is taken per word, so "10,,11" yields an empty word that is
            // reported as bad.
            if (!rest.empty() && rest[0] == ',') rest = Trim(rest.substr(1));
            if (auto n = Number(word)) {
                if (!name.empty()) Error(line, "context after the topic's name");
                if (owner_.count(*n))
                    Error(line, "context " + std::to_string(*n) + " already has a topic (line " +
                                    std::to_string(owner_[*n]) + ")");
                // Recorded at once, so a number repeated within the same .topic line is caught
                // too.
                owner_[*n] = line;
                topic.contexts.push_back(*n);
            } else if (IsName(word) && name.empty()) {
                name = word;
            } else {
                Error(line, "bad context or name \"" + std::string(word) + "\"");
            }
        }
        if (topic.contexts.empty()) Error(line, ".topic without a help context");
        if (!name.empty() && !topic.contexts.empty()) {
            if (names_.count(std::string(name)))
                Error(line, "topic name " + std::string(name) + " used twice");
            names_[std::string(name)] = topic.contexts.front();
        }
        // Added even after errors, so that the lines that follow have a topic to belong to and are
        // checked as well.
        topics_.push_back(std::move(topic));
    }

    // Appends the Mazovia form of a UTF-8 piece; false when a character has none.
    bool AppendText(int line, std::string_view utf8, std::string* out) {
        // The whole piece is validated before the decoding loop starts.
        if (!IsValidUtf8(utf8)) {
            Error(line, "malformed UTF-8");
            return false;
        }
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            const char32_t c = DecodeUtf8(utf8, &pos);
            const int b = c < 0x80 ? static_cast<int>(c) : UnicodeToMazovia(c);
            if (b < 0 || c == U'\t') {
                Error(line, c == U'\t' ? "tab character (use spaces)"
                                       : "character without a Mazovia code");
                return false;
            }
            *out += static_cast<char>(b);
        }
        return true;
    }

    std::optional<uint16_t> Target(int line, std::string_view word) {
        word = Trim(word);
        if (auto n = Number(word)) {
            if (!owner_.count(*n)) {
                Error(line, "cross reference to context " + std::string(word) + " without a topic");
                return std::nullopt;
            }
            return n;
        }
        auto it = names_.find(std::string(word));
        if (it == names_.end()) {
            Error(line, "cross reference to unknown topic \"" + std::string(word) + "\"");
            return std::nullopt;
        }
        // A name resolves to its topic's first context, because the file stores only numbers as
        // targets.
        return it->second;
    }

    std::unique_ptr<THelpTopic> CompileTopic(const SourceTopic& t) {
        auto owned = std::make_unique<THelpTopic>();
        THelpTopic& topic = *owned;
        // The file stores the line count, and the line of a reference, in 16 bits.
        if (t.body.size() > 0xFFFF) Error(t.line, "topic too long");
        for (const SourceLine& src : t.body) {
            std::string out;
            std::string_view s = src.text;
            std::size_t i = 0;
            bool ok = true;
            while (ok && i < s.size()) {
                // Doubled braces stand for one literal brace and must be tested before single
                // ones: "a{{b" becomes "a{b".
                if (s.compare(i, 2, "{{") == 0 || s.compare(i, 2, "}}") == 0) {
                    out += s[i];
                    i += 2;
                } else if (s[i] == '}') {
                    Error(src.number, "unmatched }");
                    ok = false;
                } else if (s[i] == '{') {
                    const std::size_t close = s.find('}', i);
                    const std::string_view inner =
                        close == std::string_view::npos ? "" : s.substr(i + 1, close - i - 1);
                    // The last colon separates text from target, so the text may hold colons
                    // itself: "{Time: now:clock}" shows "Time: now" and leads to "clock".
                    const std::size_t colon = inner.rfind(':');
                    if (close == std::string_view::npos || colon == std::string_view::npos ||
                        colon == 0) {
                        Error(src.number, "a cross reference is written {text:topic}");
                        ok = false;
                        break;
                    }
                    auto target = Target(src.number, inner.substr(colon + 1));
                    // Columns count output bytes, not source positions, since braces vanish and
                    // UTF-8 characters shrink to one byte.
                    const std::size_t column = out.size();
                    ok = target && AppendText(src.number, inner.substr(0, colon), &out);
                    // An overlong line gets no reference, as its column or length might not fit in
                    // a byte. The line number used is the one this line receives when it is
                    // appended below.
                    if (ok && out.size() <= kMaxStr) {
                        topic.refs.push_back({static_cast<uint16_t>(topic.lines.size()),
                                              static_cast<uint8_t>(column),
                                              static_cast<uint8_t>(out.size() - column), *target});
                    }
                    i = close + 1;
                } else {
                    // Takes plain text up to the next brace. The current character is not a brace,
                    // so the piece is never empty and the loop advances.
                    const std::size_t next = s.find_first_of("{}", i);
                    const std::size_t n = (next == std::string_view::npos ? s.size() : next) - i;
                    ok = AppendText(src.number, s.substr(i, n), &out);
                    i += n;
                }
            }
            // Checked only when nothing else failed, so a line already reported does not draw a
            // second message.
            if (ok && out.size() > kMaxStr) Error(src.number, "line longer than 255 characters");
            topic.lines.push_back(CutStr(out));
        }
        if (topic.refs.size() > 0xFFFF) Error(t.line, "too many cross references");
        return owned;
    }

    std::vector<std::string>* errors_;
    std::vector<SourceTopic> topics_;
    std::map<uint16_t, int> owner_;          // context -> line of its topic
    std::map<std::string, uint16_t> names_;  // topic name -> its first context
};

}  // namespace

bool CompileHelpSource(std::string_view source, std::string* image,
                       std::vector<std::string>* errors) {
    Compiler c(errors);
    return c.Run(source, image);
}

}  // namespace mtw
