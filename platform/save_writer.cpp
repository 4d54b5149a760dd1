// The kit's writer of saves: one thread, one waiting text per file, the
// newest.
#include "platform/save_writer.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "platform/headless.h"
#include "platform/kit_state.h"

namespace {

struct Job {
    std::string path;
    std::string text;
};

struct Writer {
    std::mutex lock;
    std::condition_variable wake;      // work for the thread, or its end
    std::condition_variable finished;  // a job done, for the waits
    std::thread* thread = nullptr;
    bool running = false;
    bool stopping = false;
    bool atExitRegistered = false;
    std::vector<Job> waiting;  // at most one per file
    bool busy = false;         // the thread is writing a job it took

    // The latest finished save, and whether its run of failures was taken.
    bool failing = false;
    bool reported = false;
    std::string failedPath;
    int failedError = 0;

    std::set<std::string> swept;  // files whose stale temporaries are gone

    // Headless settings.
    bool background = false;
    bool held = false;
};

// Made once, never destroyed: the thread may still be running when the
// statics of the program are torn down. A forked copy of the program gets a
// writer of its own (see forked below).
Writer* current = nullptr;
// The parent's writer as a forked copy found it, kept but never used.
Writer* leftByTheFork = nullptr;

Writer& writer() {
    if (current == nullptr) current = new Writer;
    return *current;
}

// Around a fork the writer's lock is held, so that the copy sees its state
// whole. The copy has no writer thread, and its lock and conditions may be
// in the state the parent's threads left them: it starts over with a new
// writer that keeps the texts still waiting, the settings and the record
// of failures, and makes its own thread when it saves, waits for its saves
// or ends. The old one is left as it is.
void beforeFork() { writer().lock.lock(); }
void afterForkInParent() { writer().lock.unlock(); }
void afterForkInChild() {
    Writer* old = current;
    Writer* fresh = new Writer;
    fresh->atExitRegistered = old->atExitRegistered;
    fresh->waiting = old->waiting;
    fresh->failing = old->failing;
    fresh->reported = old->reported;
    fresh->failedPath = old->failedPath;
    fresh->failedError = old->failedError;
    fresh->swept = old->swept;
    fresh->background = old->background;
    fresh->held = old->held;
    leftByTheFork = old;
    current = fresh;
}

bool idle(const Writer& w) {
    return w.waiting.empty() && !w.busy;
}

// Writes one job; called without the lock.
bool writeJob(const Job& job, bool sweep, int* error) {
    if (sweep) {
        std::string target = job.path;
        if (KFileStore::ResolveLinks(target)) KFileStore::RemoveStaleTemporaries(target);
    }
    return KFileStore::ReplaceFile(job.path.c_str(), job.text.data(), job.text.size(), error);
}

void record(Writer& w, const Job& job, bool ok, int error) {
    if (ok) {
        w.failing = false;
        w.reported = false;
    } else {
        w.failing = true;
        w.failedPath = job.path;
        w.failedError = error;
    }
}

void writerLoop() {
    Writer& w = writer();
    std::unique_lock<std::mutex> guard(w.lock);
    for (;;) {
        // At the end the held texts are written too: nothing handed over
        // is lost.
        w.wake.wait(guard, [&] { return w.stopping || (!w.held && !w.waiting.empty()); });
        if (w.waiting.empty()) break;
        Job job = std::move(w.waiting.front());
        w.waiting.erase(w.waiting.begin());
        w.busy = true;
        const bool sweep = w.swept.insert(job.path).second;
        guard.unlock();
        int error = 0;
        const bool ok = writeJob(job, sweep, &error);
        guard.lock();
        w.busy = false;
        record(w, job, ok, error);
        w.finished.notify_all();
    }
}

// Writes one text here and now, with the lock held: when no thread can be
// had.
void writeNow(Writer& w, const Job& job) {
    const bool sweep = w.swept.insert(job.path).second;
    int error = 0;
    const bool ok = writeJob(job, sweep, &error);
    record(w, job, ok, error);
}

bool startThread(Writer& w);

// Texts that wait without a thread to write them (a forked copy has the
// texts that waited at the fork, and no thread yet): the thread is started
// for them, or they are written here when it cannot be had. With the lock
// held.
void writeWaitingTexts(Writer& w) {
    if (w.running || w.waiting.empty()) return;
    if (startThread(w)) {
        w.wake.notify_one();
        return;
    }
    while (!w.waiting.empty()) {
        const Job job = std::move(w.waiting.front());
        w.waiting.erase(w.waiting.begin());
        writeNow(w, job);
    }
}

// At the end of the process: the waiting texts written, the thread ended.
void stopAtExit() {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> guard(w.lock);
        writeWaitingTexts(w);
        if (!w.running) return;
        w.stopping = true;
    }
    w.wake.notify_all();
    w.thread->join();
    std::lock_guard<std::mutex> guard(w.lock);
    delete w.thread;
    w.thread = nullptr;
    w.running = false;
    w.stopping = false;
}

// Starts the thread once; false when it cannot be had.
bool startThread(Writer& w) {
    if (w.running) return true;
    try {
        w.thread = new std::thread(writerLoop);
    } catch (const std::system_error&) {
        return false;
    }
    w.running = true;
    if (!w.atExitRegistered) {
        w.atExitRegistered = true;
        std::atexit(stopAtExit);
        pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
    }
    return true;
}

void waitUntilIdle(Writer& w, std::unique_lock<std::mutex>& guard) {
    writeWaitingTexts(w);
    w.finished.wait(guard, [&] { return idle(w); });
}

}  // namespace

void KSaveWriter::Save(const char* path, const char* text) {
    Writer& w = writer();
    Job job{path ? path : "", text ? text : ""};
    std::unique_lock<std::mutex> guard(w.lock);
    if (!startThread(w)) {
        // No thread: the save is written here and now.
        writeNow(w, job);
        return;
    }
    bool replaced = false;
    for (Job& old : w.waiting) {
        if (old.path == job.path) {
            old.text = std::move(job.text);
            replaced = true;
        }
    }
    if (!replaced) w.waiting.push_back(std::move(job));
    w.wake.notify_one();
    // Headless, the caller waits for the save unless the test asked for
    // saves in the background as on screen.
    if (kit().headless && !w.background && !w.held) waitUntilIdle(w, guard);
}

void KSaveWriter::WaitForSaves() {
    Writer& w = writer();
    std::unique_lock<std::mutex> guard(w.lock);
    waitUntilIdle(w, guard);
}

bool KSaveWriter::LastSaveFailed() {
    Writer& w = writer();
    std::lock_guard<std::mutex> guard(w.lock);
    return w.failing;
}

bool KSaveWriter::TakeFailureToReport(std::string* path, int* error) {
    Writer& w = writer();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!w.failing || w.reported) return false;
    w.reported = true;
    if (path != nullptr) *path = w.failedPath;
    if (error != nullptr) *error = w.failedError;
    return true;
}

void resetSaveWriter() {
    Writer& w = writer();
    headless::holdFileWrites(false);
    headless::failFileWrites(0);
    std::unique_lock<std::mutex> guard(w.lock);
    waitUntilIdle(w, guard);
    w.background = false;
    w.failing = false;
    w.reported = false;
    w.failedPath.clear();
    w.failedError = 0;
    w.swept.clear();
}

namespace headless {

void writeSavesInBackground(bool on) {
    Writer& w = writer();
    std::lock_guard<std::mutex> guard(w.lock);
    w.background = on;
}

void holdFileWrites(bool held) {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> guard(w.lock);
        w.held = held;
    }
    w.wake.notify_all();
}

}  // namespace headless
