#include "polski_cli.h"

#include <regex>

namespace mtw::tool {
namespace {

// CLI11's names of value types, and those of its file validators.
std::string TypPolski(std::string type) {
    static const std::pair<std::regex, const char*> kSlowa[] = {
        {std::regex(R"(\bTEXT\b)"), "TEKST"},       {std::regex(R"(\bUINT\b)"), "LICZBA"},
        {std::regex(R"(\bINT\b)"), "LICZBA"},       {std::regex(R"(\bFLOAT\b)"), "LICZBA"},
        {std::regex(R"(\bNUMBER\b)"), "LICZBA"},    {std::regex(R"(\bBOOLEAN\b)"), "TAK/NIE"},
        {std::regex(R"(\bFILE\b)"), "PLIK"},        {std::regex(R"(\bDIR\b)"), "KATALOG"},
        {std::regex(R"(\bPATH\b)"), "ŚCIEŻKA"},     {std::regex(R"(\bENUM\b)"), "WARTOŚĆ"},
        {std::regex(R"(\(existing\))"), "(istniejący)"},
    };
    for (const auto& [re, pl] : kSlowa) type = std::regex_replace(type, re, pl);
    return type;
}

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

    std::string make_option_opts(const CLI::Option* opt) const override {
        std::string out;
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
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

// The part of `what` that `re` catches as its first group, or "".
std::string Wez(const std::string& what, const char* re, int group = 1) {
    std::smatch m;
    const std::regex r(re);
    if (!std::regex_search(what, m, r)) return "";
    return m[group].str();
}

std::string Polecenia(const CLI::App& app) {
    std::string out;
    for (const CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_name().empty()) continue;
        out += out.empty() ? "" : ", ";
        out += sub->get_name();
    }
    return out;
}

}  // namespace

std::string PolskiBlad(const CLI::App& app, const CLI::Error& e) {
    const std::string what = e.what();
    std::smatch m;
    // Told apart by type: some errors carry the subcommand's name instead of
    // their own.
    auto is = [&e](auto* type) { return dynamic_cast<decltype(type)>(&e) != nullptr; };
    if (is(static_cast<const CLI::RequiredError*>(nullptr))) {
        if (what.rfind("A subcommand", 0) == 0 ||
            std::regex_search(what, m, std::regex(R"(^Requires at least \d+ subcommand)")))
            return "podaj polecenie: " + Polecenia(app);
        if (std::regex_search(what, m, std::regex(R"(^(\S+) is required$)")))
            return "brak wymaganego argumentu " + m[1].str();
        return "brak wymaganej opcji lub argumentu";
    }
    if (is(static_cast<const CLI::ExtrasError*>(nullptr))) {
        const std::string args = Wez(what, R"(not expected: (.*)$)");
        return "nieoczekiwane argumenty: " + args;
    }
    if (is(static_cast<const CLI::ExcludesError*>(nullptr))) {
        if (std::regex_search(what, m, std::regex(R"(^(\S+) excludes (\S+)$)")))
            return m[1].str() + " nie może wystąpić razem z " + m[2].str();
        return "opcje, które się wykluczają";
    }
    if (is(static_cast<const CLI::RequiresError*>(nullptr))) {
        if (std::regex_search(what, m, std::regex(R"(^(\S+) requires (\S+)$)")))
            return m[1].str() + " wymaga " + m[2].str();
        return "opcja wymaga innej opcji";
    }
    if (is(static_cast<const CLI::ArgumentMismatch*>(nullptr))) {
        if (std::regex_search(what, m, std::regex(R"(^(\S+): \d+ required \S+ missing)")))
            return m[1].str() + ": brak wartości";
        if (std::regex_search(what, m, std::regex(R"(arguments to (\S+), got (\d+))")))
            return m[1].str() + ": zła liczba wartości (podano " + m[2].str() + ")";
        if (std::regex_search(what, m, std::regex(R"(^(\S+): )")))
            return m[1].str() + ": brak wartości lub zła ich liczba";
        return "zła liczba wartości opcji";
    }
    if (is(static_cast<const CLI::ConversionError*>(nullptr))) {
        if (std::regex_search(what, m, std::regex(R"(^Could not convert: (\S+) = (.*)$)")))
            return m[1].str() + ": niepoprawna wartość " + m[2].str();
        if (std::regex_search(what, m, std::regex(R"(^The value (.*) is not an allowed value for (\S+)$)")))
            return m[2].str() + ": niedozwolona wartość " + m[1].str();
        if (std::regex_search(what, m, std::regex(R"(^(\S+): )")))
            return m[1].str() + ": niepoprawna wartość";
        return "niepoprawna wartość opcji";
    }
    if (is(static_cast<const CLI::ValidationError*>(nullptr))) {
        if (std::regex_search(what, m, std::regex(R"(^(\S+): (\S+) not in (\{.*\}))")))
            return m[1].str() + ": niedozwolona wartość " + m[2].str() + " (dozwolone: " +
                   m[3].str() + ")";
        if (std::regex_search(what, m, std::regex(R"(^(\S+): .*(does not exist|not a))")))
            return m[1].str() + ": brak takiego pliku lub katalogu";
        if (std::regex_search(what, m, std::regex(R"(^(\S+): )")))
            return m[1].str() + ": niedozwolona wartość";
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
        for (const CLI::App* sub : a->get_subcommands()) {
            who += " " + sub->get_name();
            at = sub;
        }
        std::string line = who + ": " + PolskiBlad(*at, e) + "\n";
        if (at->get_help_ptr())
            line += "Więcej informacji: " + who + " " + at->get_help_ptr()->get_name() + "\n";
        return line;
    });
}

}  // namespace mtw::tool
