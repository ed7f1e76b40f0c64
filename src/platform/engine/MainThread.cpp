/*
 * Queues functions under a mutex and runs them as one batch on the thread that calls drain().
 */
#include "platform/engine/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::atomic<bool> g_haveMain{false};
std::thread::id g_main;
}  // namespace

void MainThread::post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

int MainThread::drain() {
    if (!g_haveMain.exchange(true)) g_main = std::this_thread::get_id();
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(g_mutex);
        // Swapping the queue out lets the functions run unlocked, so one may call post() without
        // deadlock; what it posts waits for the next drain().
        run.swap(g_queue);
    }
    for (auto& f : run) f();
    return static_cast<int>(run.size());
}

bool MainThread::isMainThread() {
    return !g_haveMain.load() || std::this_thread::get_id() == g_main;
}

}  // namespace engine
