/*
 * Runs the same tests over the unbuffered and the buffered file stream, which must behave alike in
 * what they store, the positions they report and the errors they set. Errors don't throw: they
 * stay in Status and ErrorInfo, with the system's error number in the latter when opening or
 * writing fails. Since a buffered stream may hold data back, the tests flush or destroy it before
 * they judge the file. The longer tests repeat each operation on a memory stream and compare the
 * two.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/base/file_faults.h"
#include "platform/stream/bufstream.h"
#include "platform/stream/dosstream.h"
#include "platform/stream/memstream.h"
#include "support/temp_dir.h"

namespace mtw {
namespace {

// Reads the file past the stream under test, so it sees only what has really reached the file. A
// file that can't be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Kind { kDos, kBuf };

std::unique_ptr<TStream> OpenStream(Kind k, const std::string& path, uint16_t mode) {
    if (k == Kind::kDos) return std::make_unique<TDosStream>(path, mode);
    return std::make_unique<TBufStream>(path, mode, 512);
}

class FileStreams : public testing::InTempDir, public ::testing::WithParamInterface<Kind> {};

TEST_P(FileStreams, WrittenDataReadsBack) {
    {
        auto s = OpenStream(GetParam(), "t.bin", stCreate);
        ASSERT_EQ(s->Status, stOk);
        s->WriteU32(0x16AC7385);
        s->WriteStr("Warszawa");
        std::string big(200000, 'q');
        s->Write(big.data(), big.size());
        s->Flush();
        EXPECT_EQ(s->Status, stOk);
        // Four bytes for the number, then nine for "Warszawa": a length byte and eight letters.
        EXPECT_EQ(s->GetSize(), 4 + 9 + 200000);
    }
    auto s = OpenStream(GetParam(), "t.bin", stOpenRead);
    EXPECT_EQ(s->ReadU32(), 0x16AC7385u);
    EXPECT_EQ(s->ReadStr(), "Warszawa");
    std::string big(200000, '\0');
    s->Read(big.data(), big.size());
    EXPECT_EQ(big, std::string(200000, 'q'));
    EXPECT_EQ(s->Status, stOk);
    // Everything has been read, so one more byte runs into the end of the file. That is a read
    // error with ErrorInfo 0, since no system call failed.
    s->ReadU8();
    EXPECT_EQ(s->Status, stReadError);
    EXPECT_EQ(s->ErrorInfo, 0);
}

TEST_P(FileStreams, OpeningAMissingFileIsAnInitError) {
    auto s = OpenStream(GetParam(), "missing.mtw", stOpen);
    EXPECT_EQ(s->Status, stInitError);
    EXPECT_EQ(s->ErrorInfo, ENOENT);
    // A stream that failed to open can still be called; reading from it gives zero.
    EXPECT_EQ(s->ReadU8(), 0);
}

TEST_P(FileStreams, FileThatCannotBeOpenedForWritingIsAnInitError) {
    std::ofstream("ro.mtw") << "data";
    // The fault has to be in place before the stream is made, because opening happens in the
    // constructor. It makes the open fail whatever rights the user running the tests has.
    ScopedFileFault fault(CannotOpen("ro.mtw"));
    auto s = OpenStream(GetParam(), "ro.mtw", stOpen);
    EXPECT_EQ(s->Status, stInitError);
    EXPECT_EQ(s->ErrorInfo, EACCES);
}

TEST_P(FileStreams, FullDiskIsAWriteErrorByTheTimeFlushReturns) {
    ScopedFileFault fault(DiskFullAt("full.bin", 100));
    auto s = OpenStream(GetParam(), "full.bin", stCreate);
    std::string data(300, 'z');
    s->Write(data.data(), data.size());
    s->Flush();
    // The status is looked at only after Flush, since a buffered stream may take all 300 bytes
    // before it meets the limit of 100.
    EXPECT_EQ(s->Status, stWriteError);
    EXPECT_EQ(s->ErrorInfo, ENOSPC);
}

TEST_P(FileStreams, TruncateCutsAtThePosition) {
    {
        auto s = OpenStream(GetParam(), "c.bin", stCreate);
        s->Write("0123456789", 10);
        s->Seek(4);
        s->Truncate();
        EXPECT_EQ(s->GetSize(), 4);
        // Truncate leaves the position at 4, so the X lands right behind "0123".
        s->Write("X", 1);
        s->Flush();
        EXPECT_EQ(s->Status, stOk);
    }
    EXPECT_EQ(Contents("c.bin"), "0123X");
}

// Random reads, writes and seeks on a file stream and on a memory stream must
// leave the same bytes and read the same values.
TEST_P(FileStreams, MixedReadsWritesAndSeeksMatchAMemoryModel) {
    // A fixed seed gives the same steps on each run, so a failing step number can be found again.
    std::mt19937 rng(12345);
    auto s = OpenStream(GetParam(), "mix.bin", stCreate);
    TMemoryStream model;
    int64_t size = 0;
    for (int step = 0; step < 4000; ++step) {
        switch (rng() % 3) {
            case 0: {
                std::string chunk(rng() % 3000, static_cast<char>('a' + step % 26));
                s->Write(chunk.data(), chunk.size());
                model.Write(chunk.data(), chunk.size());
                // A write after a seek back may lie wholly inside the file, so the size grows only
                // when the position passes the old end.
                size = std::max<int64_t>(size, model.GetPos());
                break;
            }
            case 1: {
                // Reads are kept within what is left. A read past the end would set stReadError,
                // and the check of Status below would stop the test.
                const int64_t avail = size - model.GetPos();
                if (avail <= 0) break;
                std::size_t n = rng() % (avail + 1);
                std::string a(n, '\0'), b(n, '\0');
                s->Read(a.data(), n);
                model.Read(b.data(), n);
                ASSERT_EQ(a, b) << "step " << step;
                break;
            }
            case 2: {
                // The target runs from 0 to size inclusive; the end itself is allowed, so that
                // later writes can append.
                const int64_t to = size ? static_cast<int64_t>(rng() % (size + 1)) : 0;
                s->Seek(to);
                model.Seek(to);
                break;
            }
        }
        ASSERT_EQ(s->Status, stOk) << "step " << step;
        ASSERT_EQ(s->GetPos(), model.GetPos()) << "step " << step;
    }
    s->Flush();
    EXPECT_EQ(s->GetSize(), size);
    s.reset();
    const std::string file = Contents("mix.bin");
    EXPECT_EQ(file, std::string(model.Data().begin(), model.Data().end()));
}

// Records written in one piece must land exactly where the same bytes
// written field by field do: across the ends of the buffer, larger than the
// buffer, and over data read ahead.
TEST_P(FileStreams, RecordsWrittenInOnePieceMatchTheirBytes) {
    auto s = OpenStream(GetParam(), "rec.bin", stCreate);
    TMemoryStream model;
    std::mt19937 rng(777);
    // Sizes around the stream's stack piece (2048) and buffer (64 KiB).
    const std::size_t sizes[] = {1, 255, 1286, 2047, 2048, 2049, 65535, 65536, 70000, 3};
    for (int round = 0; round < 300; ++round) {
        // The first ten rounds take the listed sizes in order, the rest random ones from 1 to
        // 1300, so that records meet the ends of the buffer at changing offsets.
        const std::size_t n = round < 10 ? sizes[round] : 1 + rng() % 1300;
        std::string rec(n, '\0');
        for (char& c : rec) c = static_cast<char>(rng());
        // WriteFilled hands the callback room for n bytes, and the callback must fill all of them.
        s->WriteFilled(n, [&](char* at) { std::memcpy(at, rec.data(), n); });
        model.Write(rec.data(), n);
        ASSERT_EQ(s->GetPos(), model.GetPos()) << "round " << round;
    }
    // Back into the middle of what was written, a read that fills the
    // buffer ahead, then a record where the reader stands.
    const int64_t middle = model.GetPos() / 2;
    s->Seek(middle);
    model.Seek(middle);
    // For a buffered stream this read may load far more than two bytes. The record that follows
    // must still go to middle + 2, where the reader stands, and not to where the file was read up
    // to.
    EXPECT_EQ(s->ReadU16(), model.ReadU16());
    s->WriteFilled(5, [](char* at) { std::memcpy(at, "VWXYZ", 5); });
    model.Write("VWXYZ", 5);
    EXPECT_EQ(s->GetPos(), model.GetPos());
    s->Flush();
    EXPECT_EQ(s->Status, stOk);
    s.reset();
    EXPECT_EQ(Contents("rec.bin"), std::string(model.Data().begin(), model.Data().end()));
}

TEST_P(FileStreams, RecordAfterAnErrorIsNeitherMadeNorWritten) {
    auto s = OpenStream(GetParam(), "err.bin", stCreate);
    s->Write("ok", 2);
    // Puts the stream in an error state by hand. WriteFilled must then not even call the callback,
    // as filled shows.
    s->Error(stPutError, 1);
    bool filled = false;
    s->WriteFilled(10, [&](char* at) {
        filled = true;
        std::memset(at, 'x', 10);
    });
    EXPECT_FALSE(filled);
    // Clears the error so that the flush can work; "ok", written before the error, must still
    // reach the file.
    s->Reset();
    s->Flush();
    s.reset();
    EXPECT_EQ(Contents("err.bin"), "ok");
}

TEST_P(FileStreams, RecordThatMeetsAFullDiskIsAWriteError) {
    ScopedFileFault fault(DiskFullAt("full.bin", 100000));
    auto s = OpenStream(GetParam(), "full.bin", stCreate);
    // 200 records of 1000 bytes are twice what the disk takes, so the limit is met in the middle
    // of the loop, and the later calls must not hide the error.
    for (int i = 0; i < 200; ++i)
        s->WriteFilled(1000, [](char* at) { std::memset(at, 'r', 1000); });
    s->Flush();
    EXPECT_EQ(s->Status, stWriteError);
    EXPECT_EQ(s->ErrorInfo, ENOSPC);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileStreams, ::testing::Values(Kind::kDos, Kind::kBuf),
                         [](const auto& test_case) {
                             return test_case.param == Kind::kDos ? "Unbuffered" : "Buffered";
                         });

TEST(BufferedStream, DataReachesTheFileAtDestructionWithoutFlush) {
    // Declared outside the inner block so that the directory outlives the stream, whose destructor
    // still has to write there.
    testing::TempDir dir;
    {
        TBufStream s("late.bin", stCreate, 512);
        s.WriteStr("late");
    }
    // The first byte is the length, 4. The hex escape ends before the l, which is no hex digit.
    EXPECT_EQ(Contents("late.bin"), std::string("\x04late"));
}

}  // namespace
}  // namespace mtw
