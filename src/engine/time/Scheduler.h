// Runs timed routines and delayed calls in the order of their due times, and the other waits
// (next frame, end of frame, after a physics step, until a condition) in their phases.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace vantor {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle h) const;
    int RoutineCount(const Component* owner) const;

    // Delayed calls by name; they keep running while the owner is inactive.
    void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn,
                float repeatRate = -1.0f);
    void CancelInvoke(Component* owner, const std::string& name);
    void CancelInvoke(Component* owner);  // every call of the owner
    bool IsInvoking(const Component* owner, const std::string& name) const;
    bool IsInvoking(const Component* owner) const;
    void DropOwner(Component* owner);  // the owner is being destroyed

    // Phases of a frame.
    void RunDue();         // next-frame, seconds, until waits and delayed calls, by due time
    void RunFixedStep();   // after each physics step
    void RunEndOfFrame();

    // Called by awaitables.
    static RoutineState* Current(Routine::Handle h) { return h.promise().state; }
    void Park(RoutineState* s, Routine::Handle leaf, WaitKind kind, double due = 0, std::function<bool()> until = {});
    static Scheduler* Active();
    // The clock this scheduler runs on (its engine's), which timed waits count on.
    const Clock& clock() const { return clock_; }

private:
    struct InvokeEntry {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float repeat;
        uint64_t seq;
        int64_t scheduledFrame;
        bool cancelled = false;
    };

    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    int depth_ = 0;  // > 0 while a phase runs
    bool dirty_ = false;

    struct DueItem {
        double due;
        uint64_t seq;
        RoutineState* routine;
        size_t invokeIndex;
    };
    std::vector<DueItem> dueScratch_;
};

}  // namespace vantor
