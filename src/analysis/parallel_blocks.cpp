#include "analysis/parallel_blocks.h"

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace fiab::analysis {
namespace {

// The threads this process may run on: its CPU affinity, which `taskset`
// and container limits narrow, not the machine's count of processors.
unsigned UsableThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// Set on a thread while it runs a block: a nested call runs inline.
thread_local bool in_block = false;

// One job at a time: its blocks are handed out by an atomic counter to the
// caller and every helper that joins before the caller has finished its
// share; the caller then waits for the helpers still inside.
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
    Job job{work, context, blocks};
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    generation_seen_.store(generation_, std::memory_order_release);
    wake_.notify_all();
    RunShare(job);
    std::unique_lock lock(mutex_);
    job_ = nullptr;  // helpers that wake from now on find nothing to join
    finished_.wait(lock, [&] { return job.inside == 0; });
    return true;
  }

 private:
  struct Job {
    void (*work)(void*, std::size_t);
    void* context;
    std::size_t blocks;
    std::atomic<std::size_t> next{0};
    unsigned inside = 0;  // helpers running its blocks, under mutex_
  };

  BlockPool() : threads_(UsableThreads()) {}

  void StartHelpers() {
    if (started_) return;
    started_ = true;
    for (unsigned i = 1; i < threads_; ++i) std::thread([this] { HelperLoop(); }).detach();
  }

  static void RunShare(Job& job) {
    in_block = true;
    for (std::size_t block;
         (block = job.next.fetch_add(1, std::memory_order_relaxed)) < job.blocks;)
      job.work(job.context, block);
    in_block = false;
  }

  // Jobs come in quick succession: a helper watches for the next one for a
  // short while before it sleeps, since waking a sleeping thread costs more
  // than many small blocks.
  void HelperLoop() {
    std::uint64_t seen = 0;
    while (true) {
      constexpr int kWatchRounds = 20000;
      for (int round = 0; round < kWatchRounds; ++round) {
        if (generation_seen_.load(std::memory_order_acquire) != seen) break;
        std::this_thread::yield();
      }
      Job* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        job = job_;
        if (job == nullptr) continue;
        ++job->inside;
      }
      RunShare(*job);
      {
        std::lock_guard lock(mutex_);
        --job->inside;
      }
      finished_.notify_all();
    }
  }

  const unsigned threads_;
  bool started_ = false;  // under run_mutex_
  std::mutex run_mutex_;  // one job at a time
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::uint64_t generation_ = 0;  // under mutex_; counts the jobs
  std::atomic<std::uint64_t> generation_seen_{0};
  Job* job_ = nullptr;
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

}  // namespace fiab::analysis
