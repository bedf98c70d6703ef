#pragma once
// For the tests of what lies below the programs: it tells its failures by
// what it returns and shows no message box itself. While a NoMessageBoxes
// lives the application is taken to exist, so that a box would be shown
// rather than printed on the console, and every box is caught; when it ends,
// any box shown fails the test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "views/info.h"

namespace mtw::testing {

class NoMessageBoxes {
  public:
    NoMessageBoxes()
        : old_(SetMessageHandler([this](const std::string& text, uint16_t) {
              shown_.push_back(text);
              return uint16_t{cmOK};
          })) {
        SetApplicationExists(true);
    }
    ~NoMessageBoxes() {
        for (const std::string& text : shown_) ADD_FAILURE() << "a box was shown: " << text;
        SetApplicationExists(false);
        SetMessageHandler(std::move(old_));
    }
    NoMessageBoxes(const NoMessageBoxes&) = delete;
    NoMessageBoxes& operator=(const NoMessageBoxes&) = delete;

  private:
    std::vector<std::string> shown_;
    MessageHandler old_;
};

}  // namespace mtw::testing
