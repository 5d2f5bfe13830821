#pragma once
// The services' hand-over to the main loop. SDK answers arrive later and often on a thread of their own;
// everything they do to the game happens here, on the main thread, in the order they arrived.
//
//   ServiceQueue::Post([] { ... });            // from any thread: runs during the next frame
//   ServiceQueue::PostAfter(1.0, [] { ... });  // runs once 1 s of unscaled time has passed
//
// Calls are run after Update of a frame (with the delayed calls and tasks). Without a running engine
// they wait until one runs.
#include <functional>
#include <thread>

namespace engine {

class ServiceQueue {
public:
    static void Post(std::function<void()> fn);
    // `seconds` of unscaled time counted from the frame that picks the call up.
    static void PostAfter(double seconds, std::function<void()> fn);
    // True on the thread that runs the frame loop (the thread that first used the queue inside a frame).
    static bool IsMainThread();
    // Runs `fn` now when on the main thread, otherwise posts it.
    static void RunOnMainThread(std::function<void()> fn);
    // Calls waiting (posted, not yet run), for tests.
    static int Pending();
    // Drops every waiting call (a test's fresh start).
    static void Clear();
    // Makes sure the running engine drains the queue (called by the services when they start).
    static void Attach();
};

} // namespace engine
