/*
 * Runs coroutine tasks from the frame loop by counting references to their frames and parking each
 * wait in a list for its wait point. Awaiting a wait hands its awaiter and coroutine handle to the
 * runner's Add, and a later RunPass for that point resumes the handle. When a coroutine ends, its
 * final awaiter passes control straight to the task awaiting it. Waits share the clock and serial
 * counter held in the engine state.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"

namespace engine {

// The count goes from 1 to 2 before the body starts, so a task that finishes without ever waiting
// still leaves a frame whose status the Task can read.
Task Task::promise_type::get_return_object() {
    ++refs;
    return Task(Handle::from_promise(*this), AdoptRef{});
}

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // The continuation must be copied out first, since dropping the last reference destroys the
    // frame that holds the promise.
    promise_type& p = h.promise();
    std::coroutine_handle<> next = p.continuation ? p.continuation : std::noop_coroutine();
    p.continuation = {};
    if (--p.refs == 0) h.destroy();
    return next;
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const TaskCanceled&) {
        status = TaskStatus::Canceled;
    } catch (const std::exception& e) {
        status = TaskStatus::Faulted;
        // Logged just where the fault arises: an awaiting task receives TaskCanceled instead, so
        // it ends as Canceled without a second message.
        Debug::LogError(std::string("Async task failed: ") + e.what());
    } catch (...) {
        status = TaskStatus::Faulted;
        Debug::LogError("Async task failed");
    }
}

Task::Task(Handle h) : h_(h) {
    if (h_) ++h_.promise().refs;
}

Task::Task(const Task& o) : h_(o.h_) {
    if (h_) ++h_.promise().refs;
}

Task::~Task() {
    // A pending coroutine holds its own reference, so dropping the last Task leaves it running.
    if (h_ && --h_.promise().refs == 0) h_.destroy();
}

namespace Async {

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    State().tasks.Add(this, h);
}

} // namespace Async

// ---------------------------------------------------------------------------------------------------------

std::vector<TaskWait>& TaskRunner::ListFor(Async::WaitPoint p) {
    switch (p) {
    case Async::WaitPoint::Delay:
        return delays_;
    case Async::WaitPoint::Realtime:
        return realtime_;
    case Async::WaitPoint::NextFrame:
        return nextFrame_;
    case Async::WaitPoint::EndOfFrame:
        return endOfFrame_;
    case Async::WaitPoint::Until:
        return until_;
    case Async::WaitPoint::FixedStep:
        return fixed_;
    }
    return delays_;
}

void TaskRunner::Add(Async::WaitAwaiter* awaiter, std::coroutine_handle<> h) {
    EngineState& s = State();
    Ticks due = 0;
    // Delay(500) at scaled time 0 is due at 352,800,000 ticks. Points without a duration keep 0,
    // which RunPass doesn't read.
    if (awaiter->point == Async::WaitPoint::Delay) due = s.time.scaled + awaiter->duration;
    if (awaiter->point == Async::WaitPoint::Realtime) due = s.time.real + awaiter->duration;
    ListFor(awaiter->point).push_back(TaskWait{h, awaiter, due, s.time.frame, ++s.serial});
}

void TaskRunner::RunPass(Async::WaitPoint point) {
    std::vector<TaskWait>& list = ListFor(point);
    if (list.empty()) return;
    EngineState& s = State();
    uint64_t passSerial = ++s.serial;
    std::vector<TaskWait> current;
    // Resumed coroutines may add waits to this same list, so the pass walks a private copy and
    // references into it stay valid.
    current.swap(list);
    std::vector<TaskWait> kept;
    for (std::size_t i = 0; i < current.size(); ++i) {
        TaskWait& w = current[i];
        bool resume = false;
        // Cancellation comes before the due checks, so a long delay ends at the next pass of its
        // point.
        if (w.awaiter->token.IsCancellationRequested()) {
            w.awaiter->canceled = true;
            resume = true;
        } else if (w.serial < passSerial) {
            const TimeState& t = s.time;
            switch (point) {
            case Async::WaitPoint::Delay:
                // A zero delay added in frame 7 resumes in frame 8 at the earliest.
                resume = t.frame > w.frame && t.scaled >= w.due;
                break;
            case Async::WaitPoint::Realtime:
                resume = t.frame > w.frame && t.real >= w.due;
                break;
            case Async::WaitPoint::NextFrame:
                resume = t.frame > w.frame;
                break;
            case Async::WaitPoint::Until:
                resume = t.frame > w.frame && (!w.awaiter->until || w.awaiter->until());
                break;
            case Async::WaitPoint::EndOfFrame:
            case Async::WaitPoint::FixedStep:
                resume = true;
                break;
            }
        }
        // The awaiter lives in the coroutine's frame, so it must not be touched after the resume.
        if (resume)
            w.handle.resume();
        else
            kept.push_back(w);
    }
    // Waits added while resuming stay after the ones that were already waiting.
    kept.insert(kept.end(), list.begin(), list.end());
    list.swap(kept);
}

void TaskRunner::DestroyAll() {
    // Every waiting task ends as cancelled, which also ends the tasks awaiting it.
    for (int round = 0; round < 16 && waiting() > 0; ++round) {
        for (auto* list : {&delays_, &realtime_, &nextFrame_, &endOfFrame_, &until_, &fixed_}) {
            std::vector<TaskWait> current;
            current.swap(*list);
            for (TaskWait& w : current) {
                w.awaiter->canceled = true;
                w.handle.resume();
            }
        }
    }
    for (auto* list : {&delays_, &realtime_, &nextFrame_, &endOfFrame_, &until_, &fixed_})
        list->clear();
}

std::size_t TaskRunner::waiting() const {
    return delays_.size() + realtime_.size() + nextFrame_.size() + endOfFrame_.size() + until_.size() +
           fixed_.size();
}

} // namespace engine
