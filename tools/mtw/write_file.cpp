// The one place where mtw writes a whole file of its own (an export): the
// file is replaced whole, never left half-written.

#include "platform/base/replace.h"
#include "tool_commands.h"

namespace mtw::tool {

Result<void> ZapiszPlikTekstowy(const std::string& path, std::string_view bytes) {
    return ReplaceFileContents(path, bytes);
}

}  // namespace mtw::tool
