/*
 * Appends each line by opening the file, seeking to its end, writing and closing, so no file stays
 * open from one call to the next.
 */
#include "options/log.h"

#include "platform/base/file.h"
#include "text/data_czas.h"

namespace mtw {

std::string LogFile = "TEST.LOG";

void AddLog(const std::string& S) {
    File f;
    if (f.Open(LogFile, OpenMode::kOpenOrCreate) != 0) return;
    uint64_t end = 0;
    if (f.Size(&end) != 0 || f.Seek(end) != 0) return;
    const std::string line = S + "\r\n";
    f.Write(line.data(), line.size());
    f.Close();
}

std::string DajDT() {
    return PodajDate() + "  " + PodajTime();
}

}  // namespace mtw
