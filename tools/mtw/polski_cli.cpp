/*
 * Turns the help and the argument errors that CLI11 shows into Polish. PolskiCli installs two
 * hooks on the app: a formatter, whose overrides CLI11 calls while it lays out help, and a failure
 * callback, which finds the subcommand being parsed and passes it with the error to PolskiBlad.
 * PolskiBlad chooses the message by the error's dynamic type, then cuts names and values out of
 * CLI11's English text, so its patterns must match the wording of the CLI11 in use; text that fits
 * no pattern gets a general Polish sentence. Both hooks translate argument names through
 * TypPolski.
 */
#include "polski_cli.h"

#include <cctype>
#include <string_view>

namespace mtw::tool {
namespace {

// CLI11's names of value types, those of its file validators, and the names
// of the commands' arguments, word by word (std::regex is kept out: this
// compiler warns inside it).
std::string TypPolski(const std::string& type) {
    static const std::pair<std::string_view, const char*> kSlowa[] = {
        {"TEXT", "TEKST"},   {"UINT", "LICZBA"},         {"INT", "LICZBA"},
        {"FLOAT", "LICZBA"}, {"NUMBER", "LICZBA"},       {"BOOLEAN", "TAK/NIE"},
        {"FILE", "PLIK"},    {"DIR", "KATALOG"},         {"PATH", "ŚCIEŻKA"},
        {"ENUM", "WARTOŚĆ"}, {"existing", "istniejący"}, {"IN", "WEJŚCIE"},
        {"OUT", "WYJŚCIE"},
    };
    // Works through runs of letters: "UINT:FILE(existing)" becomes "LICZBA:PLIK(istniejący)", with
    // the punctuation kept.
    std::string out;
    for (std::size_t i = 0; i < type.size();) {
        // The cast keeps bytes above 127, such as those of UTF-8 letters, within the range isalpha
        // accepts.
        if (!std::isalpha(static_cast<unsigned char>(type[i]))) {
            out += type[i++];
            continue;
        }
        // The whole run is taken before the lookup, so the INT inside UINT is not replaced by
        // itself.
        std::size_t j = i;
        while (j < type.size() && std::isalpha(static_cast<unsigned char>(type[j]))) ++j;
        const std::string_view word(type.data() + i, j - i);
        const char* pl = nullptr;
        // The match is exact and case-sensitive; a word outside the table is copied as it stands.
        for (const auto& [en, p] : kSlowa)
            if (word == en) pl = p;
        out += pl ? std::string(pl) : std::string(word);
        i = j;
    }
    return out;
}

// Labels replace the fixed words the base formatter looks up by key. The overrides handle what
// labels do not reach: group names, and names and types that come from the options themselves.
class PolskiFormatter : public CLI::Formatter {
  public:
    PolskiFormatter() {
        label("Usage", "Użycie");
        label("OPTIONS", "OPCJE");
        label("SUBCOMMAND", "POLECENIE");
        label("SUBCOMMANDS", "POLECENIA");
        label("Positionals", "Argumenty");
        label("REQUIRED", "(wymagany)");
        label("Env", "zmienna");
        label("Needs", "wymaga");
        label("Excludes", "wyklucza");
    }

    // CLI11 puts every option in the group "Options" (the help option of a
    // subcommand too, before any default of ours could reach it), so the
    // group gets its Polish name where it is shown.
    std::string make_group(std::string group, bool is_positional,
                           std::vector<const CLI::Option*> opts) const override {
        if (group == "Options") group = "Opcje";
        return CLI::Formatter::make_group(std::move(group), is_positional, std::move(opts));
    }

    // An argument's name is Polish like the rest ("PLIK", not "FILE").
    std::string make_option_name(const CLI::Option* opt, bool is_positional) const override {
        if (is_positional) return TypPolski(opt->get_name(true, false));
        return CLI::Formatter::make_option_name(opt, is_positional);
    }

    // The argument as the usage line shows it: a required FILE gives "PLIK", an optional one
    // "[PLIK]", an optional one without an upper limit "[PLIK...]".
    std::string make_option_usage(const CLI::Option* opt) const override {
        std::string out = TypPolski(opt->get_name(true, false));
        // The unlimited case goes first: its maximum is a huge sentinel that would also pass the
        // test for more than one.
        if (opt->get_expected_max() >= CLI::detail::expected_max_vector_size)
            out += "...";
        else if (opt->get_expected_max() > 1)
            out += "(" + std::to_string(opt->get_expected()) + "x)";
        return opt->get_required() ? out : "[" + out + "]";
    }

    std::string make_option_opts(const CLI::Option* opt) const override {
        std::string out;
        // A text set by hand replaces everything built below, the required mark included.
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
        // An argument's name says what it is: its type would only repeat
        // it ("PLIK TEKST").
        if (opt->get_type_size() != 0 && !opt->nonpositional()) {
            // Returning here also leaves out the default, the environment variable and the needs
            // and excludes lists for a purely positional argument.
            if (opt->get_required()) out += " " + get_label("REQUIRED");
            return out;
        }
        // Flags have type size 0, so they skip the type, default and count and can show only the
        // parts below. An option of type UINT with default 4 gives " LICZBA=4".
        if (opt->get_type_size() != 0) {
            if (!opt->get_type_name().empty()) out += " " + TypPolski(opt->get_type_name());
            if (!opt->get_default_str().empty()) out += "=" + opt->get_default_str();
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size)
                out += " ...";
            else if (opt->get_expected_min() > 1)
                out += " x " + std::to_string(opt->get_expected());
            if (opt->get_required()) out += " " + get_label("REQUIRED");
        }
        if (!opt->get_envname().empty())
            out += " (" + get_label("Env") + ": " + opt->get_envname() + ")";
        if (!opt->get_needs().empty()) {
            out += " " + get_label("Needs") + ":";
            for (const CLI::Option* o : opt->get_needs()) out += " " + o->get_name();
        }
        if (!opt->get_excludes().empty()) {
            out += " " + get_label("Excludes") + ":";
            for (const CLI::Option* o : opt->get_excludes()) out += " " + o->get_name();
        }
        return out;
    }
};

bool StartsWith(const std::string& s, std::string_view p) {
    // compare cuts the range to the length of `s`, so a string shorter than the prefix simply
    // compares unequal.
    return s.compare(0, p.size(), p) == 0;
}

bool EndsWith(const std::string& s, std::string_view p) {
    // The size test must come first: with a shorter `s` the subtraction would wrap round and
    // compare would throw.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Splits `s` at the first `sep` into what stands before and after it.
bool Split(const std::string& s, std::string_view sep, std::string* before, std::string* after) {
    const std::size_t at = s.find(sep);
    // On failure the outputs keep their old values, so a caller can go on to try another
    // separator.
    if (at == std::string::npos) return false;
    // `s` may be one of the outputs: take both parts before either is set.
    std::string b = s.substr(0, at);
    std::string a = s.substr(at + sep.size());
    *before = std::move(b);
    *after = std::move(a);
    return true;
}

std::string Polecenia(const CLI::App& app) {
    std::string out;
    // The empty filter asks for all subcommands defined on the app; the call without arguments
    // gives just those parsed.
    for (const CLI::App* sub : app.get_subcommands({})) {
        // CLI11 keeps option groups as nameless subcommands, which a user cannot type.
        if (sub->get_name().empty()) continue;
        out += out.empty() ? "" : ", ";
        out += sub->get_name();
    }
    return out;
}

}  // namespace

std::string PolskiBlad(const CLI::App& app, const CLI::Error& e) {
    const std::string what = e.what();
    std::string a, b, c;
    // Told apart by type: some errors carry the subcommand's name instead of
    // their own.
    auto is = [&e](auto* type) { return dynamic_cast<decltype(type)>(&e) != nullptr; };
    // The null pointer only carries the type to test for into the lambda; it is never
    // dereferenced.
    if (is(static_cast<const CLI::RequiredError*>(nullptr))) {
        // This one error type covers a missing subcommand and a missing argument, so the text
        // decides. "Requires at least" alone is not enough, since it must also speak of a
        // subcommand.
        if (StartsWith(what, "A subcommand") || (StartsWith(what, "Requires at least ") &&
                                                 what.find("subcommand") != std::string::npos)) {
            // A mistyped command or option stands where the command should.
            const std::vector<std::string> left = app.remaining();
            if (!left.empty() && StartsWith(left.front(), "-"))
                return "nieznana opcja " + left.front();
            if (!left.empty())
                return "nieznane polecenie " + left.front() + " (polecenia: " + Polecenia(app) + ")";
            return "podaj polecenie: " + Polecenia(app);
        }
        // Only a single word is taken for an argument's name: "FILE is required" gives "brak
        // wymaganego argumentu PLIK", while a longer phrase gets the general sentence.
        if (EndsWith(what, " is required") && Split(what, " is required", &a, &b) &&
            a.find(' ') == std::string::npos)
            return "brak wymaganego argumentu " + TypPolski(a);
        return "brak wymaganej opcji lub argumentu";
    }
    if (is(static_cast<const CLI::ExtrasError*>(nullptr))) {
        if (Split(what, "not expected: ", &a, &b)) return "nieoczekiwane argumenty: " + b;
        return "nieoczekiwane argumenty";
    }
    if (is(static_cast<const CLI::ExcludesError*>(nullptr))) {
        if (Split(what, " excludes ", &a, &b)) return a + " nie może wystąpić razem z " + b;
        return "opcje, które się wykluczają";
    }
    if (is(static_cast<const CLI::RequiresError*>(nullptr))) {
        if (Split(what, " requires ", &a, &b)) return a + " wymaga " + b;
        return "opcja wymaga innej opcji";
    }
    if (is(static_cast<const CLI::ArgumentMismatch*>(nullptr))) {
        // Tested before the plain ": " split at the end, which would also match such a text and
        // lose the fact that the value is missing.
        if (EndsWith(what, " missing") && Split(what, ": ", &a, &b)) return a + ": brak wartości";
        // The second split overwrites `a` with the name: "Expected 2 arguments to --x, got 3"
        // leaves "--x" in `a` and "3" in `c`.
        if (Split(what, "arguments to ", &a, &b) && Split(b, ", got ", &a, &c))
            return a + ": zła liczba wartości (podano " + c + ")";
        if (Split(what, ": ", &a, &b)) return a + ": zła liczba wartości";
        return "zła liczba wartości opcji";
    }
    if (is(static_cast<const CLI::ConversionError*>(nullptr))) {
        // 19 is the length of "Could not convert: ", and 10 below that of "The value ". In the
        // second form the value precedes the option's name, hence `b` before `a` in its message.
        if (StartsWith(what, "Could not convert: ") && Split(what.substr(19), " = ", &a, &b))
            return a + ": niepoprawna wartość " + b;
        if (StartsWith(what, "The value ") &&
            Split(what.substr(10), " is not an allowed value for ", &a, &b))
            return b + ": niedozwolona wartość " + a;
        if (Split(what, ": ", &a, &b)) return a + ": niepoprawna wartość";
        return "niepoprawna wartość opcji";
    }
    if (is(static_cast<const CLI::ValidationError*>(nullptr))) {
        if (Split(what, ": ", &a, &b)) {
            // `b` is both input and output here. If " not in " is absent it stays whole for the
            // file checks that follow.
            if (Split(b, " not in ", &b, &c))
                return a + ": niedozwolona wartość " + b + " (dozwolone: " + c + ")";
            if (b.find("does not exist") != std::string::npos ||
                b.find("not a ") != std::string::npos)
                return a + ": brak takiego pliku lub katalogu";
            return a + ": niedozwolona wartość";
        }
        return "niedozwolona wartość opcji";
    }
    if (is(static_cast<const CLI::FileError*>(nullptr))) return "nie można odczytać pliku";
    return "błędne argumenty wywołania";
}

void PolskiCli(CLI::App& app) {
    app.set_help_flag("-h,--help", "pokazuje tę pomoc i kończy");
    app.group("Polecenia");
    app.formatter(std::make_shared<PolskiFormatter>());
    app.failure_message([](const CLI::App* a, const CLI::Error& e) {
        // The error is the root's; the subcommand being parsed names it.
        std::string who = a->get_name().empty() ? "mtw" : a->get_name();
        const CLI::App* at = a;
        // Only parsed subcommands are listed, and the last becomes `at`. For `mtw print` without a
        // file, `who` is "mtw print" and PolskiBlad gets the print subcommand.
        for (const CLI::App* sub : a->get_subcommands()) {
            who += " " + sub->get_name();
            at = sub;
        }
        std::string line = who + ": " + PolskiBlad(*at, e) + "\n";
        // The pointer is null when the help option has been removed, and then the hint is left
        // out.
        if (at->get_help_ptr())
            line += "Więcej informacji: " + who + " " + at->get_help_ptr()->get_name() + "\n";
        return line;
    });
}

}  // namespace mtw::tool
