#pragma once
// Shared pieces of the tests with real processes: a full-size test, its
// check, and what a folder holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "support/file_test.h"

namespace mtw::testing {

// A test as large as a test can be: 16380 written-answer questions, each
// with a text that names it and one accepted answer. `marker` goes into the
// grading scale, so that the writer of a file can be told.
inline TTest FullTest(uint8_t marker) {
    TTest t = NowyTest();
    for (int i = 0; i < MaxCollectionSize; ++i) {
        Pytanie p;
        p.Pytanie = "Pytanie numer " + std::to_string(i) + " o tresci dosc dlugiej jak na test";
        p.Odpowiedzi[0] = {"odpowiedz " + std::to_string(i), 1};
        t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
    }
    t.PytNag->SetOceny({95, 80, 65, 50, marker});
    return t;
}

// The marker of a whole test file, or -1 when the file is damaged (not all
// questions there, or any of them not as written).
inline int MarkerOfWholeTest(const std::string& path) {
    Result<TTest> r = OdczytajTest(path, SprawdzanieHasla::kPomin);
    if (RodzajBledu(r) != BladTestu::kBrak || r->TestKol->Count() != MaxCollectionSize) return -1;
    const int last = MaxCollectionSize - 1;
    Pytanie p;
    r->TestKol->AtAs<TPyt_Wpis>(last)->Odczytaj(p);
    if (p.Pytanie.rfind("Pytanie numer " + std::to_string(last) + " ", 0) != 0) return -1;
    TOceny o;
    r->PytNag->GetOceny(o);
    return o[4];
}

// The names in folder `dir`.
inline std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

}  // namespace mtw::testing
