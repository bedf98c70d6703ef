/*
 * Expands a format string against a list of typed arguments. FormatStr scans the text and, at each
 * '%', has ParseDirective read the flags and width, Convert turn the next argument into text and
 * Pad bring that text to the width. What cannot be read as a directive is copied to the output
 * unchanged.
 */
#include "platform/ui/format_str.h"

#include <optional>
#include <vector>

namespace mtw {
namespace {

// The width is a minimum: a longer body is returned whole. Left alignment wins over zero fill, and
// zeros go after a minus sign, so "-5" at width 5 becomes "-0005".
std::string Pad(std::string body, int width, bool left, bool zero) {
    if (static_cast<int>(body.size()) >= width) return body;
    std::size_t fill = static_cast<std::size_t>(width) - body.size();
    if (left) return body + std::string(fill, ' ');
    if (zero) {
        std::size_t sign = (!body.empty() && body[0] == '-') ? 1 : 0;
        return body.substr(0, sign) + std::string(fill, '0') + body.substr(sign);
    }
    return std::string(fill, ' ') + body;
}

std::string Hex(unsigned long long v, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // The body runs at least once, so 0 gives "0". Digits come out lowest first and are inserted
    // at the front: 0x2F yields "F", then "2F".
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

// A directive after its '%': the flags, the width, the length letters read
// over, and where its conversion letter stands (past the end of the format
// when it ends first).
struct Directive {
    bool left = false, zero = false;
    int width = 0;
    std::size_t conv_at = 0;
};

// Starts at `j`, just after the '%'. For "-8ld" it sets left, width 8, skips the 'l' and leaves
// conv_at on the 'd'.
Directive ParseDirective(std::string_view fmt, std::size_t j) {
    Directive d;
    for (; j < fmt.size() && (fmt[j] == '-' || fmt[j] == '0'); ++j) {
        if (fmt[j] == '-') d.left = true;
        if (fmt[j] == '0') d.zero = true;
    }
    for (; j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9'; ++j)
        d.width = d.width * 10 + (fmt[j] - '0');
    while (j < fmt.size() && (fmt[j] == 'l' || fmt[j] == 'h')) ++j;
    d.conv_at = j;
    return d;
}

// The text of argument `a` (nullptr: missing) for conversion `conv`, or
// nothing when `conv` is no directive. Texts and characters are never
// filled with zeros.
std::optional<std::string> Convert(char conv, const FormatArg* a, bool* zero) {
    const bool text = a && a->kind() == FormatArg::Kind::kString;
    switch (conv) {
        case 'd':
        case 'i':
        case 'u':
            return !a ? "" : text ? a->Str() : std::to_string(a->Int());
        case 'x':
        case 'X':
            return a && !text ? Hex(static_cast<unsigned long long>(a->Int()), conv == 'X') : "";
        case 's':
        case 'S':
            *zero = false;
            return !a ? "" : text ? a->Str() : std::to_string(a->Int());
        case 'c':
            *zero = false;
            return !a     ? ""
                   : text ? a->Str().substr(0, 1)
                          : std::string(1, static_cast<char>(a->Int()));
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string FormatStr(std::string_view fmt, std::initializer_list<FormatArg> list) {
    // Pointers suffice because the initializer list's elements outlive this call.
    std::vector<const FormatArg*> args;
    for (const FormatArg& a : list) args.push_back(&a);
    std::size_t next = 0;
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        // A '%' that is the last character has no directive after it and is copied as it is.
        if (fmt[i] != '%' || i + 1 >= fmt.size()) {
            out += fmt[i];
            continue;
        }
        if (fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Directive d = ParseDirective(fmt, i + 1);
        if (d.conv_at >= fmt.size()) {
            out.append(fmt.substr(i));
            break;
        }
        const FormatArg* a = next < args.size() ? args[next] : nullptr;
        // Convert may clear d.zero, so it has to run before Pad reads the flag.
        std::optional<std::string> body = Convert(fmt[d.conv_at], a, &d.zero);
        if (body) {
            // Only a recognised directive uses up an argument: "%y %d" with the single argument 7
            // gives "%y 7".
            ++next;
            out += Pad(std::move(*body), d.width, d.left, d.zero);
        } else {
            out.append(fmt.substr(i, d.conv_at - i + 1));  // not a directive: kept as written
        }
        i = d.conv_at;
    }
    return out;
}

}  // namespace mtw
