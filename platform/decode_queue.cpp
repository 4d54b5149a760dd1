#include "platform/decode_queue.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Under AddressSanitizer the allocator is the sanitizer's, and the C
// library's own trim would walk an allocator that was never set up.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTrimAfterWork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTrimAfterWork = false;
#else
constexpr bool kTrimAfterWork = true;
#endif
#else
constexpr bool kTrimAfterWork = true;
#endif

struct DecodeQueue {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;              // all jobs done
    std::deque<std::function<void()>> urgent;  // taken before `jobs`
    std::deque<std::function<void()>> jobs;
    int running = 0;  // jobs taken and not yet done
    int workers = 0;
    bool waitRegistered = false;
    DecodeQueue* beforeTheFork = nullptr;  // the parent's, kept reachable in a forked copy
};

// Made once and never destroyed: it outlives every worker. A forked copy of
// the program gets a queue of its own (see afterForkInChild).
DecodeQueue* current = nullptr;

DecodeQueue& queue() {
    if (current == nullptr) current = new DecodeQueue;
    return *current;
}

// A fork waits until no job is queued or running, and holds the lock across
// it, so that the copy has every decode finished. The copy has no worker
// threads and its lock and conditions may be as the parent's threads left
// them: it starts over with an empty queue of its own and makes its workers
// at its first job. The old queue is left as it is.
void beforeFork() {
    DecodeQueue& q = queue();
    q.lock.lock();
    while (!(q.urgent.empty() && q.jobs.empty() && q.running == 0)) {
        std::unique_lock<std::mutex> guard(q.lock, std::adopt_lock);
        q.idle.wait(guard);
        guard.release();
    }
}
void afterForkInParent() { queue().lock.unlock(); }
void afterForkInChild() {
    DecodeQueue* fresh = new DecodeQueue;
    fresh->waitRegistered = current->waitRegistered;
    fresh->beforeTheFork = current;
    current = fresh;
}

void work() {
    DecodeQueue& q = queue();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(q.lock);
            q.wake.wait(guard, [&] { return !q.urgent.empty() || !q.jobs.empty(); });
            std::deque<std::function<void()>>& from = q.urgent.empty() ? q.jobs : q.urgent;
            job = std::move(from.front());
            from.pop_front();
            ++q.running;
        }
        job();
        job = nullptr;
        bool drained = false;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            --q.running;
            drained = q.urgent.empty() && q.jobs.empty() && q.running == 0;
        }
        if (drained) {
            q.idle.notify_all();
        }
        if (drained && kTrimAfterWork) {
            // The workers' scratch memory goes back to the system once all
            // is done (by the last worker to finish), so that the game does
            // not carry it.
            malloc_trim(0);
        }
    }
}

// The end of the process waits for the jobs handed in, so that none of them
// still reads a file while the C library closes its files.
void waitForJobs() {
    DecodeQueue& q = queue();
    std::unique_lock<std::mutex> guard(q.lock);
    q.idle.wait(guard, [&] { return q.urgent.empty() && q.jobs.empty() && q.running == 0; });
}

// Starts the workers, as many as can be had; with the lock held.
void startWorkers(DecodeQueue& q) {
    if (!q.waitRegistered) {
        q.waitRegistered = true;
        std::atexit(waitForJobs);
        pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
    }
    // A few: the work is short, and the machine runs other things.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = std::max(1u, std::min(4u, cores / 2));
    for (unsigned i = 0; i < workers; ++i) {
        try {
            std::thread(work).detach();
        } catch (const std::system_error&) {
            break;  // the system gives no more threads
        }
        ++q.workers;
    }
}

void handIn(std::function<void()> job, bool first) {
    DecodeQueue& q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (q.workers == 0) {
            startWorkers(q);
        }
        if (q.workers > 0) {
            (first ? q.urgent : q.jobs).push_back(std::move(job));
            q.wake.notify_one();
            return;
        }
    }
    // Not a single worker could be had: the job runs here and now, so that
    // nothing waits for ever for it.
    job();
}

}  // namespace

void runInBackground(std::function<void()> job) { handIn(std::move(job), false); }

void runInBackgroundFirst(std::function<void()> job) { handIn(std::move(job), true); }
