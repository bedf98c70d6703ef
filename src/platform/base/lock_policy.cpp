/*
 * Holds the process's one lock policy and one listener, and builds from them the LockWait that the
 * locking loops follow. PolicyWait copies the numbers when it is called, so a later change of
 * policy leaves waits already built as they are, while the listener is looked up anew at each
 * event.
 */
#include "platform/base/lock_policy.h"

#include <sstream>
#include <utility>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

LockPolicy& Policy() {
    static LockPolicy p;
    return p;
}

LockListener& Listener() {
    static LockListener l;
    return l;
}

// "stanowisko HOST (proces PID, od TIME)" of a lock file's "HOST PID TIME".
std::string Holder(const std::string& text) {
    std::istringstream in(text);
    std::string host, pid, when;
    in >> host >> pid;
    // The time has a space between its date and its clock, so the rest of the line is taken whole.
    std::getline(in >> std::ws, when);
    if (host.empty()) return MZ("inny proces");
    std::string s = MZ("stanowisko ") + host;
    if (!pid.empty()) s += " (proces " + pid + (when.empty() ? "" : ", od " + when) + ")";
    return s;
}

}  // namespace

const LockPolicy& CurrentLockPolicy() {
    return Policy();
}

LockPolicy SetLockPolicyForTest(LockPolicy p) {
    return std::exchange(Policy(), p);
}

LockListener SetLockListener(LockListener listener) {
    return std::exchange(Listener(), std::move(listener));
}

void TellLockListener(LockEvent event, const std::string& text) {
    if (Listener()) Listener()(event, text);
}

LockWait PolicyWait(const std::string& what, const std::string& lock_name) {
    const LockPolicy& p = Policy();
    LockWait w;
    w.wait_ms = p.wait_ms;
    w.stale_after_ms = p.stale_ms;
    w.notice_after_ms = p.notice_ms;
    // Rounded up so that the message does not name less than the wait: 30000 ms gives 30, 1500 ms
    // gives 2.
    const uint64_t seconds = (p.wait_ms + 999) / 1000;
    w.on_wait = [what, seconds](const std::string& holder) {
        TellLockListener(LockEvent::kWaiting, MZ("Czekam na dostęp do ") + what +
                                                  MZ(": zablokował go ") + Holder(holder) +
                                                  MZ(". Czekam najwyżej ") +
                                                  std::to_string(seconds) + " s...");
    };
    w.on_stale = [lock_name](const std::string& holder) {
        TellLockListener(LockEvent::kTakenOver,
                         "   Przejeto porzucona blokade " + lock_name + ": " + holder);
    };
    return w;
}

PolicyWaitScope::PolicyWaitScope(const std::string& what, const std::string& lock_name)
    : wait_(PolicyWait(what, lock_name)) {
    // The callback from PolicyWait moves into the new one, which passes the message on after
    // noting it. The new one holds this object's address, so the object must outlive every wait
    // that uses it.
    wait_.on_wait = [this, tell = std::move(wait_.on_wait)](const std::string& holder) {
        told_ = true;
        tell(holder);
    };
}

PolicyWaitScope::~PolicyWaitScope() {
    if (told_) TellLockListener(LockEvent::kWaitOver, "");
}

}  // namespace mtw
