#pragma once
// The one lock policy of every folder that many programs share: the results
// folder, a folder of tests that teachers save into from several
// workstations, the run log. How long a program waits for a lock, when a
// lock file is taken over as its dead holder's, and what the waiter and the
// run log are told. The results file, the answers journal, the run log, the
// start check and the replace routine's folder lock all wait through here.
//
// How the numbers relate: an honest holder keeps a lock for one write (a
// record and its flush, or a save of a test: milliseconds; a second or two
// on a slow share), so a lock file unchanged for kLockStaleMs belongs to a
// workstation that was switched off or a program that was stopped. The wait
// is longer than that age by kLockWaitMarginMs, so that a waiter behind a
// dead holder's lock file takes it over within its own wait rather than
// giving up. A byte-range lock or flock (a local disk) has no stale age: its
// holder is alive (the kernel drops the lock of a process that ends), so a
// wait behind a stopped holder ends after kLockWaitMs with a refusal that
// says why.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/lockfile.h"
#include "platform/base/scoped_seam.h"

namespace mtw {

inline constexpr uint64_t kLockStaleMs = 20'000;
inline constexpr uint64_t kLockWaitMarginMs = 10'000;
inline constexpr uint64_t kLockWaitMs = kLockStaleMs + kLockWaitMarginMs;
// The waiter is told why the program waits after this long.
inline constexpr uint64_t kLockNoticeMs = 1'000;
static_assert(kLockWaitMs > kLockStaleMs,
              "a waiter must outlast the stale age to take over a dead holder's lock");

// The policy's numbers, which tests shorten.
struct LockPolicy {
    uint64_t wait_ms = kLockWaitMs;
    uint64_t stale_ms = kLockStaleMs;
    uint64_t notice_ms = kLockNoticeMs;
};
const LockPolicy& CurrentLockPolicy();
LockPolicy SetLockPolicyForTest(LockPolicy p);
using ScopedLockPolicy = ScopedSeam<&SetLockPolicyForTest>;

// What a lock has to tell, and to whom.
enum class LockEvent {
    kWaiting,    // the wait goes on: the user is told (an information line)
    kWaitOver,   // the wait is over, taken or given up: the line goes
    kTakenOver,  // a dead holder's lock file was taken over: the run log
    kKind,       // which lock a folder uses (the start check): the run log
};
// `text` is Mazovia, ready to show (kWaiting), or a plain ASCII line of the
// run log (kTakenOver, kKind).
using LockListener = std::function<void(LockEvent, const std::string& text)>;
LockListener SetLockListener(LockListener listener);
using ScopedLockListener = ScopedSeam<&SetLockListener>;
// Tells the listener, when there is one.
void TellLockListener(LockEvent event, const std::string& text);

// How a program waits under the policy for the lock of `what` (Mazovia, the
// genitive the message goes on with: "pliku PRS310_T.WYN", "katalogu
// TESTY"): the listener is told kWaiting after the notice time, and
// kTakenOver naming `lock_name` when a dead holder's lock file goes.
// kWaitOver is the caller's, once it knows the wait was told (WaitTold).
LockWait PolicyWait(const std::string& what, const std::string& lock_name);

// A PolicyWait that remembers whether the user was told of it, and hides
// the line again when it goes.
class PolicyWaitScope {
  public:
    PolicyWaitScope(const std::string& what, const std::string& lock_name);
    ~PolicyWaitScope();
    PolicyWaitScope(const PolicyWaitScope&) = delete;
    PolicyWaitScope& operator=(const PolicyWaitScope&) = delete;
    const LockWait& wait() const { return wait_; }

  private:
    bool told_ = false;
    LockWait wait_;
};

}  // namespace mtw
