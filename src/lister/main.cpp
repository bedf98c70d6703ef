// WYNIKI: lists the results file of the current directory on the console.

#include <iostream>

#include "lister/wyniki.h"
#include "platform/base/console.h"

int main() {
    std::ios::sync_with_stdio(false);
    return mtw::Wyniki(std::cin, std::cout, mtw::StdoutIsTerminal(), std::cerr);
}
