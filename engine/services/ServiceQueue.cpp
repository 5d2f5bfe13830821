/*
 * Takes calls from any thread and runs them on the thread that drives the engine's late update.
 * Posting only appends to the incoming list under the mutex; Drain then moves that list into the
 * scheduled one, gives each call a due time and a number, and runs those that are due. Posted
 * calls wait until Attach has found an engine to drain them.
 */
#include "engine/services/ServiceQueue.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Posted {
    double delay = 0.0;
    std::function<void()> fn;
};

struct Scheduled {
    Ticks due = 0;
    uint64_t order = 0;
    std::function<void()> fn;
};

std::mutex mutex;
std::vector<Posted> incoming;     // guarded by mutex
std::vector<Scheduled> scheduled; // main thread only
uint64_t nextOrder = 0;
std::thread::id mainThread;
bool mainThreadKnown = false;

class ServiceQueueModule final : public EngineModule {
public:
    int order() const override { return -50; }
    void OnLateUpdateTick() override { Drain(); }

    static void Drain() {
        mainThread = std::this_thread::get_id();
        mainThreadKnown = true;
        const Ticks now = Time::unscaledTicks();
        {
            // The delay counts from this drain, not from the post: with now at T, a delay of 1.0
            // is due one second after T, while zero or a negative delay is due at T and runs in
            // this same drain.
            std::lock_guard<std::mutex> lock(mutex);
            for (Posted& p : incoming)
                scheduled.push_back(
                    {now + SecondsToTicks(std::max(0.0, p.delay)), nextOrder++, std::move(p.fn)});
            incoming.clear();
        }
        // Due calls in the order of their due time, then of arrival; calls they post wait for a later frame.
        std::vector<Scheduled> due;
        // Calls not yet due stay in front. The due ones leave the shared list before the first of
        // them runs, and the mutex is free by then, so a call may itself post or clear.
        auto split = std::stable_partition(scheduled.begin(), scheduled.end(),
                                           [now](const Scheduled& s) { return s.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled.end()));
        scheduled.erase(split, scheduled.end());
        std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (Scheduled& s : due)
            if (s.fn) s.fn();
    }
};

} // namespace

void ServiceQueue::Attach() {
    if (Engine* e = Engine::Current()) {
        e->Module<ServiceQueueModule>();
        if (!mainThreadKnown) {
            mainThread = std::this_thread::get_id();
            mainThreadKnown = true;
        }
    }
}

void ServiceQueue::Post(std::function<void()> fn) {
    PostAfter(0.0, std::move(fn));
}

void ServiceQueue::PostAfter(double seconds, std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex);
    incoming.push_back({seconds, std::move(fn)});
}

bool ServiceQueue::IsMainThread() {
    // Until a thread is known every thread counts as the main one, so RunOnMainThread then runs
    // its call at once.
    return !mainThreadKnown || std::this_thread::get_id() == mainThread;
}

void ServiceQueue::RunOnMainThread(std::function<void()> fn) {
    if (IsMainThread()) {
        if (fn) fn();
    } else {
        Post(std::move(fn));
    }
}

int ServiceQueue::Pending() {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(incoming.size() + scheduled.size());
}

void ServiceQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    incoming.clear();
    scheduled.clear();
}

} // namespace engine
