// A few worker threads that run the kit's background work (the decoding of
// pictures and sound clips) in the order it was handed in, the pictures
// first. The workers are started with the first job and live until the
// process ends, which waits for the jobs handed in; when the last job is
// done they give their scratch memory back. When the system gives no
// thread at all, a job runs on the caller's thread as it is handed in.
#pragma once
#include <functional>

// Runs `job` on a worker thread, soon.
void runInBackground(std::function<void()> job);

// Runs `job` on a worker thread before every job of runInBackground that
// has not started yet: for work that the next frame waits for.
void runInBackgroundFirst(std::function<void()> job);
