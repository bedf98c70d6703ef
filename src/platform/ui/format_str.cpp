#include "platform/ui/format_str.h"

#include <vector>

namespace mtw {
namespace {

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
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

}  // namespace

std::string FormatStr(std::string_view fmt, std::initializer_list<FormatArg> list) {
    std::vector<const FormatArg*> args;
    for (const FormatArg& a : list) args.push_back(&a);
    std::size_t next = 0;
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%' || i + 1 >= fmt.size()) {
            out += c;
            continue;
        }
        std::size_t j = i + 1;
        if (fmt[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        bool left = false, zero = false;
        for (; j < fmt.size() && (fmt[j] == '-' || fmt[j] == '0'); ++j) {
            if (fmt[j] == '-') left = true;
            if (fmt[j] == '0') zero = true;
        }
        int width = 0;
        for (; j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9'; ++j)
            width = width * 10 + (fmt[j] - '0');
        while (j < fmt.size() && (fmt[j] == 'l' || fmt[j] == 'h')) ++j;
        if (j >= fmt.size()) {
            out.append(fmt.substr(i));
            break;
        }
        char conv = fmt[j];
        const FormatArg* a = next < args.size() ? args[next] : nullptr;
        std::string body;
        switch (conv) {
            case 'd':
            case 'i':
            case 'u':
                if (a)
                    body =
                        a->kind() == FormatArg::Kind::kString ? a->Str() : std::to_string(a->Int());
                break;
            case 'x':
            case 'X':
                if (a && a->kind() != FormatArg::Kind::kString)
                    body = Hex(static_cast<unsigned long long>(a->Int()), conv == 'X');
                break;
            case 's':
            case 'S':
                if (a)
                    body =
                        a->kind() == FormatArg::Kind::kString ? a->Str() : std::to_string(a->Int());
                zero = false;
                break;
            case 'c':
                if (a) {
                    body = a->kind() == FormatArg::Kind::kString
                               ? a->Str().substr(0, 1)
                               : std::string(1, static_cast<char>(a->Int()));
                }
                zero = false;
                break;
            default:
                // Not a directive: keep it as written.
                out.append(fmt.substr(i, j - i + 1));
                i = j;
                continue;
        }
        ++next;
        out += Pad(std::move(body), width, left, zero);
        i = j;
    }
    return out;
}

}  // namespace mtw
