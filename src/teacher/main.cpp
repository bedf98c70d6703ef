// The teacher program TEST: the options file, the run log, the application,
// and the closing line.

#include <clocale>
#include <cstdio>
#include <exception>

#include "model/plik_testu.h"
#include "options/log.h"
#include "options/log_startu.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "platform/base/mazovia.h"
#include "polish/msgpl.h"
#include "teacher/myapp.h"
#include "teacher/o_programie.h"
#include "views/count.h"

int main() {
    std::setlocale(LC_ALL, "");
    using namespace mtw;
    RegisterCount();
    RegisterTestTypes();
    RegisterOpcje();

    OdczytajOpcje(PlikOpcji);
    LogujStart();
    PLMsg(true);
    try {
        MyApp app;
        app.Init();
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "TEST: %s\n", e.what());
        OpcjePr.reset();
        return 1;
    }
    if (OpcjePr && OpcjePr->IsSaveOpc()) ZapiszOpcje(PlikOpcji);
    OpcjePr.reset();
    std::printf("%s\n", MazoviaToUtf8(LiniaKoncowa()).c_str());
    LogujKoniec();
    return 0;
}
