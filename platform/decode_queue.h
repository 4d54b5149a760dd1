// A few worker threads that run the kit's background work (the decoding of
// sound clips) in the order it was handed in. The workers are started with
// the first job and live until the process ends; when the last job is done
// they give their scratch memory back.
#pragma once
#include <functional>

// Runs `job` on a worker thread, soon.
void runInBackground(std::function<void()> job);
