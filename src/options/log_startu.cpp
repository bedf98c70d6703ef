/*
 * The end line follows the flag fixed at the start, whatever the options say later; PierwszyRaz is
 * cleared once its failure has been logged.
 */
#include "options/log_startu.h"

#include "options/log.h"
#include "options/plik_opcji.h"

namespace mtw {

bool CzyLogFile = false;

void LogujStart() {
    CzyLogFile = OpcjePr && OpcjePr->IsSaveLog();
    if (CzyLogFile) AddLog("Czas rozpoczecia pracy: " + DajDT());
    if (PierwszyRaz) {
        AddLog("   Blad odczytu pliku " + PlikOpcji);
        PierwszyRaz = false;
    }
}

void LogujKoniec() {
    if (CzyLogFile) AddLog("Czas zakonczenia pracy: " + DajDT() + "\r\n");
}

}  // namespace mtw
