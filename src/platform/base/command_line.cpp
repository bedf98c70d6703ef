/*
 * Builds the help, version and error texts of a program and decides from its arguments whether it
 * may run at all. TakeCommandLine is the entry: it compares the first argument with the known
 * options, prints the answer to standard output or the refusal to standard error, and hands back
 * the exit code. The other functions only return strings, so printing and line ends are left to
 * their callers.
 */
#include "platform/base/command_line.h"

#include <cstring>
#include <iostream>

#include "platform/base/install_places.h"
#include "platform/base/version.h"

namespace mtw {

std::string SettingsHelp() {
    return "Ustawienia (zmienne środowiska, albo plik " + MachineSettingFile() +
           " lub ten, który wskazuje\n"
           "MTW_CONFIG; pusta MTW_CONFIG: bez pliku; zmienna ma pierwszeństwo):\n"
           "  MTW_RESULTS_DIR  katalog pliku wyników PRS310_T.WYN\n"
           "  MTW_TESTS_DIR    katalog testów, do których należą wyniki (mtw results;\n"
           "                   ZDAJACY, gdy w bieżącym katalogu nie ma testu)\n"
           "  MTW_IDLE_MINUTES po ilu minutach bez odpowiedzi podgląd pracowni pokazuje\n"
           "                   podejście jako przerwany?; domyślnie 10\n"
           "  MTW_PRINTER      drukarka: urządzenie, plik albo |polecenie (np. |lp)\n"
           "  MTW_PRINT_STANDARD  utf8 albo standard (litery ekranu); domyślnie UTF-8\n"
           "                   dla |lp i |lpr (CUPS)\n"
           "  MTW_PASSWORD_KEY, MTW_RESULTS_KEY, MTW_PROGRAM_KEY, MTW_ANSWERS_KEY\n"
           "                   klucze szyfru (haseł, wyników, tekstów, dziennika\n"
           "                   odpowiedzi), po 8 cyfr szesnastkowych\n"
           "  MTW_JOURNAL      0: bez dziennika odpowiedzi PRS310_T.ODP; domyślnie 1\n"
           "  MTW_CODEPAGE     strona kodowa ekranu: 437, 852 albo 1250\n"
           "  NO_COLOR         niepusta (tylko w środowisku): ekran czarno-biały\n";
}

std::string HelpText(const char* program, const ProgramHelp& help) {
    const std::string p = program;
    // `description` and `rest` are pasted in as they are, so each must be non-null and end its own
    // last line; otherwise the blank line before the options vanishes, or the manual hint runs on
    // from the last text.
    return "Użycie: " + p + " [--help | --version]\n" + help.description +
           "\n"
           "Opcje:\n"
           "  -h, --help     pokazuje tę pomoc i kończy\n"
           "  -V, --version  pokazuje wersję programu i kończy\n"
           "\n" +
           SettingsHelp() + "\n" + help.rest + "Więcej: man " + p + "\n";
}

std::optional<int> TakeCommandLine(int argc, char** argv, const char* program,
                                   const ProgramHelp& help) {
    // Also guards the read of argv[1], which is a null pointer when no argument was given.
    if (argc < 2) return std::nullopt;
    const std::string first = argv[1];
    const bool is_help = first == "--help" || first == "-h";
    const bool is_version = first == "--version" || first == "-V";
    // Exactly one argument is accepted, so "--help x" prints no help and falls through to the
    // error, which names "x".
    if (argc == 2 && is_help) {
        std::cout << HelpText(program, help) << std::flush;
        return 0;
    }
    if (argc == 2 && is_version) {
        std::cout << VersionLine(program) << '\n' << std::flush;
        return 0;
    }
    // The first argument that is wrong: after --help or --version, the one
    // that follows.
    const std::string arg = is_help || is_version ? argv[2] : first;
    // A lone "-" counts as an unexpected argument, "-x" as an unknown option.
    std::cerr << program << ": "
              << (arg.size() > 1 && arg[0] == '-' ? "nieznana opcja " : "nieoczekiwany argument ")
              << arg << "\nWięcej informacji: " << program << " --help\n"
              << std::flush;
    return kUsageError;
}

std::string VersionLine(const char* program) {
    return std::string(program) + " (MTW) " + ProgramVersion();
}

// Carries no line end, like VersionLine.
std::string NoTerminalLine(const char* program) {
    return std::string(program) +
           ": potrzebny terminal: standardowe wejście i wyjście muszą być terminalem";
}

}  // namespace mtw
