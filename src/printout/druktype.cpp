/*
 * Defines the built-in set first, because the working copy is initialized from it.
 */
#include "printout/druktype.h"

namespace mtw {

const TDrukType HPPrint = {
    .StartPage = "",
    .EndPage = "\x0C\r",
    .StartLine = "",
    .EndLine = "\r\n",
    .Init = "",
};

TDrukType Znaki = HPPrint;

}  // namespace mtw
