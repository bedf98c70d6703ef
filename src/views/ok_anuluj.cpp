/*
 * Builds both buttons and hands them to the group, OK first. Each help context is set before
 * Insert, because the moved-from pointer is empty afterwards.
 */
#include "views/ok_anuluj.h"

#include <memory>

#include "polish/msglayout.h"
#include "polish/plstd.h"

namespace mtw {

void WstawOkAnuluj(TGroup& okno, const TRect& ok, const TRect& anuluj, uint16_t ok_flags) {
    auto przycisk = std::make_unique<TButton>(ok, "~O~k", cmOK, ok_flags);
    przycisk->helpCtx = hcOKBtn;
    okno.Insert(std::move(przycisk));
    przycisk = std::make_unique<TButton>(anuluj, PS(plMazovia, "~A~nuluj"), cmCancel, bfNormal);
    przycisk->helpCtx = hcCancelBtn;
    okno.Insert(std::move(przycisk));
}

}  // namespace mtw
