/*
 * Makes the three question kinds known to the stream registry.
 */
#include "model/pytania.h"

namespace mtw {

void RegisterPyt() {
    RegisterType(RPyt_Wzor);
    RegisterType(RPyt_Wyb);
    RegisterType(RPyt_Wpis);
}

}  // namespace mtw
