// Moving through the largest test the format holds (16380 questions, every
// text 255 characters) in the question browser: Ctrl-PgDn to the last
// question and one "Następne", each with the 13 lines laid out again, the
// commands and the counter renewed and the dialog drawn.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "teacher/ogl.h"

namespace mtw {
namespace {

using namespace ::mtw::nauczyciel;

// Words of 2 to 11 letters up to 255 characters, so the lines break at blanks.
std::string Text(int seed) {
    std::string s;
    while (s.size() < 255) {
        if (!s.empty()) s += ' ';
        const auto len = static_cast<std::size_t>(2 + seed % 10);
        s += std::string(len, static_cast<char>('a' + seed % 26));
        ++seed;
    }
    s.resize(255);
    return s;
}

struct Browsing {
    std::unique_ptr<TProgram> app;
    TCollection kol{5, 5};
    TOgl* ogl = nullptr;

    Browsing() {
        app = std::make_unique<TProgram>(std::make_unique<HeadlessTerminal>(80, 25));
        app->Init();
        for (int i = 0; i < MaxCollectionSize; ++i) {
            Pytanie rec;
            rec.Pytanie = Text(i);
            for (int a = 0; a < 4; ++a) rec.Odpowiedzi[a].Odpowiedz = Text(i + a + 1);
            std::unique_ptr<TPyt_Dane> q;
            if (i % 2) {
                q = std::make_unique<TPyt_Wpis>();
            } else {
                q = std::make_unique<TPyt_wyb>();
            }
            q->Zapisz(rec);
            q->Skalkuluj();
            kol.Insert(std::move(q));
        }
        auto b = app->ValidView(std::make_unique<TOgl>(kol));
        if (!b) std::abort();
        ogl = TProgram::deskTop->Insert(std::move(b));
        ogl->DrawView();
    }
    void Send(TEvent e) {
        ogl->HandleEvent(e);
        if (e.what != evNothing) std::abort();  // the browser must have taken it
    }
};

Browsing& Shared() {
    static Browsing b;
    return b;
}

void BM_CtrlPgDn(benchmark::State& state) {
    Browsing& b = Shared();
    for (auto _ : state) {
        b.ogl->UstalRek(1);
        b.Send(TEvent::KeyDown(kbCtrlPgDn));
        benchmark::DoNotOptimize(b.ogl->Linie);
    }
    if (b.ogl->PozycjaRek() != MaxCollectionSize) std::abort();
}
BENCHMARK(BM_CtrlPgDn)->Unit(benchmark::kMicrosecond);

void BM_Next(benchmark::State& state) {
    Browsing& b = Shared();
    b.ogl->UstalRek(1);
    for (auto _ : state) {
        if (b.ogl->PozycjaRek() == MaxCollectionSize) b.ogl->UstalRek(1);
        b.Send(TEvent::Command(cmMNext));
        benchmark::DoNotOptimize(b.ogl->Linie);
    }
}
BENCHMARK(BM_Next)->Unit(benchmark::kMicrosecond);

// The same step with the screen sent to the terminal, as the modal loop
// does before it waits for the next key.
void BM_NextAndFlush(benchmark::State& state) {
    Browsing& b = Shared();
    b.ogl->UstalRek(1);
    for (auto _ : state) {
        if (b.ogl->PozycjaRek() == MaxCollectionSize) b.ogl->UstalRek(1);
        b.Send(TEvent::Command(cmMNext));
        b.app->Flush();
    }
}
BENCHMARK(BM_NextAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mtw
