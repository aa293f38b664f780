/*
 * Drives coroutine routines and delayed calls from one clock. A routine awaits a wait object,
 * which parks it here with a wait kind and a due time; a later phase picks it up and resumes its
 * innermost coroutine, the leaf, until it parks again or ends. RunDue, RunFixedStep and
 * RunEndOfFrame each serve their own wait kinds. Finished routines and cancelled calls are first
 * flagged, then erased by Compact once depth_ is back to zero, because the running phases hold
 * indexes and pointers into the lists.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "core/Log.h"

namespace vantor {

// ---- Routine plumbing ------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // When a child ends, its parent becomes the leaf and is resumed by direct transfer. When the
    // root ends, the no-op handle returns control to Resume, which sees done and frees the
    // routine.
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    // The frame cannot be destroyed from inside itself, so this only asks for it; Resume finishes
    // the whole routine, root included, when the step returns.
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // A child shares the state of its parent, so its waits park the same routine. The leaf moves
    // to the child, since resuming the parent before the child has ended would skip the rest of
    // it.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    if (handle_.promise().state) handle_.promise().state->leaf = handle_;
    return handle_;
}

static void ParkWith(Routine::Handle h, WaitKind kind, double due, std::function<bool()> until = {}) {
    RoutineState* s = h.promise().state;
    // A coroutine that was not handed to Start has no state, so there is nowhere to record its
    // wait.
    if (!s || !s->scheduler) return;
    s->scheduler->Park(s, h, kind, due, std::move(until));
}

// A timed wait counts on the clock of the routine's own scheduler, not on whichever engine is
// current when the wait begins.
static void ParkFor(Routine::Handle h, WaitKind kind, float seconds) {
    RoutineState* s = h.promise().state;
    if (!s || !s->scheduler) return;
    const Clock& c = s->scheduler->clock();
    // For example, at time 10.0 a wait of 0.5 seconds is due at 10.5. The sum is made in double so
    // that short waits stay exact late in a long run.
    const double now = kind == WaitKind::RealSeconds ? c.unscaledTime : c.time;
    s->scheduler->Park(s, h, kind, now + static_cast<double>(seconds));
}

void WaitSeconds::await_suspend(Routine::Handle h) const { ParkFor(h, WaitKind::Seconds, seconds); }
void WaitSecondsRealtime::await_suspend(Routine::Handle h) const { ParkFor(h, WaitKind::RealSeconds, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { ParkWith(h, WaitKind::NextFrame, 0); }
void WaitEndOfFrame::await_suspend(Routine::Handle h) const { ParkWith(h, WaitKind::EndOfFrame, 0); }
void WaitFixedStep::await_suspend(Routine::Handle h) const { ParkWith(h, WaitKind::FixedStep, 0); }
// The condition is moved into the routine's state, so unlike the other waits this one is not
// const.
void WaitUntil::await_suspend(Routine::Handle h) { ParkWith(h, WaitKind::Until, 0, std::move(condition)); }

// ---- Scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    // Finish empties root, so just the routines that have not ended still own a frame here.
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
}

void Scheduler::Park(RoutineState* s, Routine::Handle leaf, WaitKind kind, double due, std::function<bool()> until) {
    s->leaf = leaf;
    s->wait = kind;
    s->due = due;
    s->until = std::move(until);
    // A fresh number per wait breaks ties in the order of parking and lets RunDue notice that a
    // collected item is out of date.
    s->seq = nextSeq_++;
    s->scheduledFrame = clock_.frameCount;
}

// Takes over the coroutine and runs it at once, on the caller's stack, up to its first wait.
RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->scheduler = this;
    s->id = nextId_++;
    s->owner = owner;
    s->root = h;
    s->leaf = h;
    h.promise().state = s;
    routines_.push_back(std::move(state));
    // A routine that ends before its first wait is freed inside Resume: keep its id first.
    const RoutineHandle handle{s->id};
    Resume(s);
    return handle;
}

void Scheduler::Resume(RoutineState* s) {
    // Cleared before resuming, because the step parks its next wait during resume() and clearing
    // afterwards would wipe it.
    s->wait = WaitKind::None;
    s->until = nullptr;
    // While set, Finish puts off destroying the frame and the phases do not resume it a second
    // time.
    s->running = true;
    ++depth_;
    s->leaf.resume();
    --depth_;
    s->running = false;
    if (s->done || s->stopRequested) Finish(s);
}

void Scheduler::Finish(RoutineState* s) {
    if (s->running) {
        s->stopRequested = true;  // destroyed once its current step returns
        return;
    }
    if (s->root) {
        // An empty root together with done is what Compact needs before it frees the state.
        Routine::Handle root = std::exchange(s->root, {});
        root.destroy();
    }
    s->done = true;
    s->owner = nullptr;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

void Scheduler::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return r->done && !r->root; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Scheduler::Stop(RoutineHandle h) {
    if (!h) return;
    for (auto& r : routines_)
        if (r->id == h.id && !r->done) {
            Finish(r.get());
            // Finish may have erased entries through Compact, so the loop must not go on.
            return;
        }
}

void Scheduler::StopAll(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* r = routines_[i].get();
        if (r->owner == owner && !r->done) Finish(r);
    }
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    for (auto& r : routines_)
        if (r->id == h.id) return !r->done && !r->stopRequested;
    return false;
}

int Scheduler::RoutineCount(const Component* owner) const {
    int n = 0;
    for (auto& r : routines_)
        if (r->owner == owner && !r->done && !r->stopRequested) ++n;
    return n;
}

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn,
                       float repeatRate) {
    // A negative delay counts as zero. The frame number keeps a call made in frame 7 from running
    // before frame 8, even with no delay.
    invokes_.push_back(InvokeEntry{owner, name, std::move(fn), clock_.time + std::max(0.0f, delay), repeatRate,
                                   nextSeq_++, clock_.frameCount});
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled && e.name == name) {
            e.cancelled = true;
            dirty_ = true;
        }
    // Erasing waits until no phase is running, since the items of RunDue refer to calls by index.
    if (depth_ == 0) Compact();
}

void Scheduler::CancelInvoke(Component* owner) {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled) {
            e.cancelled = true;
            dirty_ = true;
        }
    if (depth_ == 0) Compact();
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled && e.name == name) return true;
    return false;
}

bool Scheduler::IsInvoking(const Component* owner) const {
    for (auto& e : invokes_)
        if (e.owner == owner && !e.cancelled) return true;
    return false;
}

void Scheduler::DropOwner(Component* owner) {
    StopAll(owner);
    CancelInvoke(owner);
}

// Works in three steps: collect what is due, sort by due time and then by seq, run. At time 5.0 a
// call due at 4.2 runs before a wait due at 4.8, and next-frame waits, which count as due now,
// follow.
void Scheduler::RunDue() {
    const double now = clock_.time;
    const double realNow = clock_.unscaledTime;
    const int64_t frame = clock_.frameCount;
    dueScratch_.clear();
    for (auto& r : routines_) {
        RoutineState* s = r.get();
        // A wait parked in this frame is left for a later one, so a routine that keeps awaiting
        // the next frame advances once per frame.
        if (s->done || s->stopRequested || s->running || s->scheduledFrame >= frame) continue;
        switch (s->wait) {
            case WaitKind::NextFrame:
            case WaitKind::Until: dueScratch_.push_back({now, s->seq, s, 0}); break;
            case WaitKind::Seconds:
                if (s->due <= now) dueScratch_.push_back({s->due, s->seq, s, 0});
                break;
            case WaitKind::RealSeconds:
                // Sorted under now, as its own due time is on the unscaled clock and cannot be
                // compared with the others.
                if (s->due <= realNow) dueScratch_.push_back({now, s->seq, s, 0});
                break;
            default: break;
        }
    }
    for (size_t i = 0; i < invokes_.size(); ++i) {
        const InvokeEntry& e = invokes_[i];
        if (!e.cancelled && e.due <= now && e.scheduledFrame < frame) dueScratch_.push_back({e.due, e.seq, nullptr, i});
    }
    if (dueScratch_.empty()) return;
    std::sort(dueScratch_.begin(), dueScratch_.end(), [](const DueItem& a, const DueItem& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // The list may grow while it runs; items are re-checked because an earlier one may cancel them.
    std::vector<DueItem> items;
    // The list is taken into a local so that a nested run can use dueScratch_; it is handed back
    // at the end to keep its capacity.
    items.swap(dueScratch_);
    ++depth_;
    for (const DueItem& it : items) {
        if (it.routine) {
            RoutineState* s = it.routine;
            if (s->done || s->stopRequested || s->seq != it.seq) continue;
            // Tested at its turn, so it sees what earlier items did. If false, the wait stays
            // parked and is tested again in the next frame.
            if (s->wait == WaitKind::Until && !(s->until && s->until())) continue;
            Resume(s);
        } else {
            InvokeEntry& e = invokes_[it.invokeIndex];
            if (e.cancelled || e.seq != it.seq) continue;
            // The callback may add calls and so reallocate invokes_. The function is therefore
            // held locally and the entry is updated before the call; e must not be used after it.
            std::function<void()> fn;
            if (e.repeat > 0) {
                fn = e.fn;
                // Counted from the old due time, not from now, so that lateness does not add up:
                // due at 2.0, every 0.5, run at 2.1, next due at 2.5.
                e.due += e.repeat;
                e.seq = nextSeq_++;
                e.scheduledFrame = frame;
            } else {
                fn = std::move(e.fn);
                e.cancelled = true;
                dirty_ = true;
            }
            fn();
        }
    }
    --depth_;
    items.clear();
    dueScratch_.swap(items);
    if (depth_ == 0) Compact();
}

void Scheduler::RunFixedStep() {
    ++depth_;
    // Routines started during the pass lie beyond n and wait for the next one. Indexes are used
    // because the vector may grow, and depth_ keeps it from shrinking.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (!s->done && !s->stopRequested && !s->running && s->wait == WaitKind::FixedStep) Resume(s);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::RunEndOfFrame() {
    ++depth_;
    // Same scheme as the fixed step: a routine that parks for the end of frame again during this
    // pass is not visited twice.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (!s->done && !s->stopRequested && !s->running && s->wait == WaitKind::EndOfFrame) Resume(s);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

}  // namespace vantor
