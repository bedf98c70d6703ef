/*
 * Builds hooks for SetFileFaultHook that make chosen operations on chosen files fail. Each hook
 * keeps copies of its arguments and no state between calls, so its answer depends only on the
 * operation, path, position and size.
 */
#include "platform/base/file_faults.h"

#include <cerrno>

#include "platform/base/dirlist.h"

namespace mtw {
namespace {

bool Matches(const std::string& want, const std::string& path) {
    if (want.empty()) return true;
    if (HasWildcards(want)) return MatchWildcard(want, BaseName(path));
    return CompareNamesIgnoringCase(BaseName(path), want) == 0;
}

// Lets writes through up to byte `limit` of the file and fails the rest.
FileFaultHook WritesUpTo(std::string name, uint64_t limit, int err) {
    return [name, limit, err](FileOp op, const std::string& path, uint64_t pos, std::size_t* size) {
        // A write that ends exactly at the limit passes. With limit 100, 30 bytes at 90 are cut to
        // 10 and then fail; from 100 on nothing gets through.
        if (op != FileOp::kWrite || !Matches(name, path) || pos + *size <= limit) return 0;
        *size = pos >= limit ? 0 : static_cast<std::size_t>(limit - pos);
        return err;
    };
}

}  // namespace

FileFaultHook CannotOpen(std::string name) {
    return [name](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        return (op == FileOp::kOpen || op == FileOp::kLink) && Matches(name, path) ? EACCES : 0;
    };
}

FileFaultHook WriteErrorAt(std::string name, uint64_t offset) {
    return WritesUpTo(std::move(name), offset, EIO);
}

FileFaultHook DiskFullAt(std::string name, uint64_t capacity) {
    return WritesUpTo(std::move(name), capacity, ENOSPC);
}

FileFaultHook ReadErrorAt(std::string name, uint64_t offset) {
    return [name, offset](FileOp op, const std::string& path, uint64_t pos, std::size_t* size) {
        // Unlike a write, a read that crosses the offset fails whole: with offset 100, 4096 bytes
        // from 0 give EIO.
        if (op != FileOp::kRead || !Matches(name, path) || pos + *size <= offset) return 0;
        return EIO;
    };
}

}  // namespace mtw
