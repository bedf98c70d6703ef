/*
 * Works out from the program's own folder whether it is installed, and from that where its setting
 * file, results and shipped data lie. InstallPrefixOf makes the decision; the functions for the
 * running program feed it ProgramDirectory and choose what to do when it gives nothing.
 */
#include "platform/base/install_places.h"

#include "platform/base/file.h"

namespace mtw {
namespace {

constexpr const char* kSystemSettingFile = "/etc/mtw.conf";

}  // namespace

std::optional<std::string> InstallPrefixOf(const std::string& program_dir) {
    if (program_dir.empty() || BaseName(program_dir) != "bin") return std::nullopt;
    const std::string prefix = DirName(program_dir);
    // The build folder looks like a prefix (bin and share/mtw) on purpose,
    // so its cache tells it apart.
    if (FileExists(JoinPath(prefix, "CMakeCache.txt"))) return std::nullopt;
    if (!IsDirectory(JoinPath(prefix, "share/mtw"))) return std::nullopt;
    return prefix;
}

std::string SettingFileOfPrefix(const std::string& prefix) {
    // Only /usr itself keeps its setting file outside its own tree: /usr/local is an ordinary
    // prefix and gives /usr/local/etc/mtw.conf.
    return prefix == "/usr" ? std::string(kSystemSettingFile) : JoinPath(prefix, "etc/mtw.conf");
}

std::string ResultsDirOfPrefix(const std::string& prefix) {
    return prefix == "/usr" ? std::string("/var/lib/mtw") : JoinPath(prefix, "var/lib/mtw");
}

std::optional<std::string> InstallPrefix() {
    return InstallPrefixOf(ProgramDirectory());
}

std::string MachineSettingFile() {
    const std::optional<std::string> prefix = InstallPrefix();
    return prefix ? SettingFileOfPrefix(*prefix) : std::string(kSystemSettingFile);
}

std::string DefaultResultsDir() {
    // Kept because the folder is itself the answer when there is no prefix. An empty one fails
    // InstallPrefixOf and so comes back empty.
    const std::string dir = ProgramDirectory();
    const std::optional<std::string> prefix = InstallPrefixOf(dir);
    return prefix ? ResultsDirOfPrefix(*prefix) : dir;
}

std::optional<std::string> ShippedDataDir() {
    const std::optional<std::string> prefix = InstallPrefix();
    if (!prefix) return std::nullopt;
    return JoinPath(*prefix, "share/mtw");
}

}  // namespace mtw
