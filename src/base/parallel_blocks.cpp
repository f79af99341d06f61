#include "base/parallel_blocks.h"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace fiab {
namespace {

// The threads this process may run on: its CPU affinity, which `taskset`
// and container limits narrow, not the machine's count of processors.
unsigned UsableThreads() {
#if defined(__EMSCRIPTEN__)
  // The browser build has no threads: a worker of the page runs every block.
  return 1;
#else
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

// Set on a thread while it runs a block: a nested call runs inline.
thread_local bool in_block = false;

struct Job {
  Job(void (*job_work)(void*, std::size_t), void* job_context, std::size_t job_blocks)
      : work(job_work), context(job_context), blocks(job_blocks) {}

  void (*work)(void*, std::size_t);
  void* context;
  std::size_t blocks;
  std::atomic<std::size_t> next{0};
  // The first exception a block threw (a numerical library that gives up),
  // for the caller to throw again; no block is begun after it.
  std::mutex failure_mutex;
  std::exception_ptr failure;
};

void RunShare(Job& job) {
  in_block = true;
  for (std::size_t block;
       (block = job.next.fetch_add(1, std::memory_order_relaxed)) < job.blocks;) {
    try {
      job.work(job.context, block);
    } catch (...) {
      std::lock_guard lock(job.failure_mutex);
      if (!job.failure) job.failure = std::current_exception();
      job.next.store(job.blocks, std::memory_order_relaxed);
    }
  }
  in_block = false;
}

// One job at a time: its blocks are handed out by an atomic counter to the
// caller and to every helper that joins before the caller has finished its
// share; the caller then waits for the helpers still inside. Jobs come in
// quick succession, so a helper watches for the next one for a while
// before it sleeps: waking a sleeping thread costs more than many blocks.
class BlockPool {
 public:
  // Never destroyed: its helpers wait for work until the process ends, and
  // the end of the process stops them, with no waking and joining of each.
  static BlockPool& Instance() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
  }

  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  unsigned threads() const { return threads_; }

  // False when another job is running (a second thread of the caller's
  // program): the caller then runs its blocks alone.
  bool TryRun(std::size_t blocks, void (*work)(void*, std::size_t), void* context) {
    std::unique_lock run_lock(run_mutex_, std::try_to_lock);
    if (!run_lock.owns_lock()) return false;
    StartHelpers();
    Job job(work, context, blocks);
    job_.store(&job);
    generation_.fetch_add(1);
    if (sleepers_.load() > 0) {
      std::lock_guard lock(sleep_mutex_);
      wake_.notify_all();
    }
    RunShare(job);
    // Helpers that look from now on find no job; those inside finish theirs.
    job_.store(nullptr);
    while (inside_.load() != 0) std::this_thread::yield();
    if (job.failure) std::rethrow_exception(job.failure);
    return true;
  }

 private:
  BlockPool() : threads_(UsableThreads()) {}

  void StartHelpers() {
    if (started_) return;
    started_ = true;
    for (unsigned i = 1; i < threads_; ++i) std::thread([this] { HelperLoop(); }).detach();
  }

  void HelperLoop() {
    std::uint64_t seen = 0;
    while (true) {
      WaitForNewJob(seen);
      // Counted inside before the job is looked at, so that the caller,
      // which clears the job before it waits for the count to fall to
      // zero, never returns while this helper may still use it.
      inside_.fetch_add(1);
      if (Job* job = job_.load()) RunShare(*job);
      inside_.fetch_sub(1);
    }
  }

  void WaitForNewJob(std::uint64_t& seen) {
    constexpr int kWatchRounds = 4000;
    for (int round = 0; round < kWatchRounds; ++round) {
      const std::uint64_t now = generation_.load();
      if (now != seen) {
        seen = now;
        return;
      }
      std::this_thread::yield();
    }
    std::unique_lock lock(sleep_mutex_);
    sleepers_.fetch_add(1);
    wake_.wait(lock, [&] { return generation_.load() != seen; });
    sleepers_.fetch_sub(1);
    seen = generation_.load();
  }

  const unsigned threads_;
  bool started_ = false;  // under run_mutex_
  std::mutex run_mutex_;  // one job at a time
  std::atomic<Job*> job_{nullptr};
  std::atomic<std::uint64_t> generation_{0};  // counts the jobs
  std::atomic<unsigned> inside_{0};           // helpers that may be using job_
  std::mutex sleep_mutex_;
  std::condition_variable wake_;
  std::atomic<unsigned> sleepers_{0};
};

}  // namespace

void RunBlocks(std::size_t blocks, void (*work)(void*, std::size_t), void* context) {
  if (blocks == 0) return;
  if (blocks > 1 && !in_block) {
    BlockPool& pool = BlockPool::Instance();
    if (pool.threads() > 1 && pool.TryRun(blocks, work, context)) return;
  }
  for (std::size_t block = 0; block < blocks; ++block) work(context, block);
}

}  // namespace fiab
