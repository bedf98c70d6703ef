// The one place where mtw writes a whole file of its own (an export, the
// backup copy of a test about to be replaced): a temporary file beside the
// target that takes the target's name only when every byte is on the disk,
// so that a failed write never leaves a half-written file behind.

#include "platform/base/file.h"
#include "tool_commands.h"

namespace mtw::tool {

int ZapiszPlikTekstowy(const std::string& path, std::string_view bytes) {
    const std::string tmp = JoinPath(DirName(path), "." + BaseName(path) + ".mtw-tmp");
    File f;
    int err = f.Open(tmp, OpenMode::kCreate);
    if (err == 0) err = f.Write(bytes.data(), bytes.size());
    if (err == 0) err = f.Sync();
    const int close_err = f.Close();
    if (err == 0) err = close_err;
    if (err == 0) err = RenameFile(tmp, path);
    if (err != 0) RemoveFile(tmp);
    return err;
}

}  // namespace mtw::tool
