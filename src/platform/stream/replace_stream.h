#pragma once
// Whole files written through a stream, replaced the one safe way of
// platform/base/replace.h: the stream writes into a temporary beside the
// target, which replaces the target only when the stream reports no error
// and every byte has reached the disk.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/file_result.h"
#include "platform/base/replace.h"
#include "platform/base/result.h"
#include "platform/stream/stream.h"

namespace mtw {

// Writes the new contents of a file into `s`; the status of `s` afterwards
// decides whether the file is replaced.
using StreamWriter = std::function<void(TStream& s)>;

// Replaces `target` by what `write` puts into a buffered stream (TBufStream
// with a buffer of `buffer` bytes) opened on the temporary. A stream error
// gives its errno value (EIO when it has none, as for a Put of an
// unregistered type), and the old target, and its backup when
// options.backup is set, stay as they were.
Result<void> ReplaceFileByStream(const std::string& target, const StreamWriter& write,
                                 const ReplaceOptions& options = {}, std::size_t buffer = 512);

}  // namespace mtw
