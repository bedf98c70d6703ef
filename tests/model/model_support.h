#pragma once
// Shared pieces of the model tests: a fixed clock, scripted password answers
// and a record of the message boxes that would have been shown.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/haslo.h"
#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/clock.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"

namespace mtw::testing {

struct Shown {
    std::string text;  // Mazovia
    uint16_t options;
};

struct Asked {
    std::string prompt;  // Mazovia
    uint16_t hcd, hcl;
};

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        SetTime({1998, 5, 13, 2, 14, 2, 8, 0});
        old_messages_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            shown_.push_back({text, options});
            return cmOK;
        });
        old_pass_ = SetGetPassHandler(
            [this](const std::string& prompt, std::string& text, uint16_t hcd, uint16_t hcl) {
                asked_.push_back({prompt, hcd, hcl});
                if (answers_.empty()) return false;
                std::optional<std::string> a = answers_.front();
                answers_.pop_front();
                if (!a) return false;
                text = *a;
                return true;
            });
    }
    void TearDown() override {
        SetMessageHandler(std::move(old_messages_));
        SetGetPassHandler(std::move(old_pass_));
        SetWallClock({});
    }

    void SetTime(WallTime w) {
        now_ = w;
        SetWallClock([this] { return now_; });
    }
    // The next password dialogs answer these texts in turn (nullopt: Esc);
    // when the script runs out, a dialog is cancelled.
    void Answer(std::initializer_list<std::optional<std::string>> a) {
        answers_.insert(answers_.end(), a.begin(), a.end());
    }

    WallTime now_;
    std::vector<Shown> shown_;
    std::vector<Asked> asked_;
    std::deque<std::optional<std::string>> answers_;

  private:
    MessageHandler old_messages_;
    GetPassHandler old_pass_;
};

inline Pytanie Rekord(const std::string& text,
                      std::initializer_list<std::pair<std::string, int>> odp, uint8_t rozmiar = 0) {
    Pytanie p;
    p.Pytanie = text;
    int i = 0;
    for (auto [t, pkt] : odp) {
        p.Odpowiedzi[i].Odpowiedz = t;
        p.Odpowiedzi[i].Pkt = static_cast<uint8_t>(pkt);
        ++i;
    }
    p.Rozmiar = rozmiar;
    return p;
}

// Both kinds made from one record, for what they share.
inline std::vector<std::unique_ptr<TPyt_Dane>> ObaRodzaje(const Pytanie& rec);

template <class T>
std::unique_ptr<T> Pyt(const Pytanie& rec) {
    auto p = std::make_unique<T>();
    p->Zapisz(rec);
    p->Skalkuluj();
    return p;
}

inline std::vector<std::unique_ptr<TPyt_Dane>> ObaRodzaje(const Pytanie& rec) {
    std::vector<std::unique_ptr<TPyt_Dane>> v;
    v.push_back(Pyt<TPyt_wyb>(rec));
    v.push_back(Pyt<TPyt_Wpis>(rec));
    return v;
}

}  // namespace mtw::testing
