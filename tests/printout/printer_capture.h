#pragma once
// A printer port that keeps what it is sent, and can be told to fail.

#include <string>

#include "platform/base/printer.h"

namespace mtw::testing {

class CapturePort : public PrinterPort {
  public:
    // Fails the write that would take the total past `fail_after` bytes.
    explicit CapturePort(std::string* sink, std::size_t fail_after = std::string::npos)
        : sink_(sink), fail_after_(fail_after) {}
    bool Write(std::string_view bytes) override {
        if (!error_.empty()) return false;
        if (sink_->size() + bytes.size() > fail_after_) {
            error_ = "brak papieru";
            return false;
        }
        sink_->append(bytes);
        return true;
    }
    bool Close() override {
        closed_ = true;
        return error_.empty();
    }
    bool closed() const { return closed_; }

  private:
    std::string* sink_;
    std::size_t fail_after_;
    bool closed_ = false;
};

}  // namespace mtw::testing
