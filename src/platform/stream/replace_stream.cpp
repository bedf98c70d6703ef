#include "platform/stream/replace_stream.h"

#include <cerrno>

#include "platform/stream/bufstream.h"

namespace mtw {
namespace {

// The cause a stream's status stands for.
int StreamCause(const TStream& s) {
    switch (s.Status) {
        case stOk:
            return 0;
        case stError:
        case stInitError:
        case stReadError:
        case stWriteError:
            return s.ErrorInfo > 0 ? s.ErrorInfo : EIO;
        default:
            // An object the stream cannot write: the data, not the disk.
            return EINVAL;
    }
}

}  // namespace

Result<void> ReplaceFileByStream(const std::string& target, const StreamWriter& write,
                                 const ReplaceOptions& options, std::size_t buffer) {
    return ReplaceFile(
        target,
        [&](File& out) {
            TBufStream s(std::move(out), buffer);
            // The replace flushes the whole file before it takes its name.
            s.StartWriteBackAsWritten();
            write(s);
            s.Flush();
            const int err = StreamCause(s);
            out = s.ReleaseFile();
            return err;
        },
        options);
}

}  // namespace mtw
