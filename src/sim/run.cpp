#include "sim/run.h"

#include <sched.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace valdo::sim {
namespace {

// How far the workers may run ahead of the game waiting to be handed over, per worker: the
// results waiting for an earlier, longer game stay few.
constexpr long kAheadPerWorker = 64;

}  // namespace

long gamesInShard(long games, Shard shard) {
  if (games < shard.part) return 0;
  return (games - shard.part) / shard.count + 1;
}

int defaultJobs() {
#ifdef __EMSCRIPTEN__
  return 1;  // a page has no threads
#else
  // The cores this process may run on: a job runner (taskset, a Slurm allocation) may give it
  // fewer than the machine has.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return CPU_COUNT(&cores);
  }
  const unsigned all = std::thread::hardware_concurrency();
  return all == 0 ? 1 : static_cast<int>(all);
#endif
}

long playGames(const RunPlan& plan, const std::function<bool(const GameResult&)>& take) {
  const long total = gamesInShard(plan.settings.games, plan.shard);
  // The k-th game of the shard is game (part - 1) + k * count of the run.
  const auto indexOf = [&](long k) { return plan.shard.part - 1 + k * plan.shard.count; };
  const auto stopped = [&] { return plan.stop != nullptr && plan.stop->load(); };

  if (plan.jobs <= 1) {
    Simulator simulator;
    long k = 0;
    for (; k < total && !stopped(); ++k) {
      GameResult result = simulator.play(plan.settings, indexOf(k), plan.stop);
      if (result.end == GameEnd::stopped) break;
      if (!take(result)) return k + 1;
    }
    return k;
  }

  std::mutex mutex;
  // Each side is woken only when it can go on: the hand-over when the game it waits for is
  // done, a worker when it may start another game. A game takes a fraction of a millisecond,
  // and waking every thread for every game would cost the run a good part of its time.
  std::condition_variable gameDone;  // the game to hand over next is done
  std::condition_variable room;      // a waiting worker may start a game, or must quit
  long next = 0;                     // the next game for a worker to start
  long handedOver = 0;               // games given to `take`
  int waiting = 0;                   // workers waiting for room
  bool quit = false;
  std::map<long, GameResult> done;
  const long ahead = kAheadPerWorker * plan.jobs;

  const auto work = [&] {
    Simulator simulator;
    std::unique_lock lock(mutex);
    const auto mayGoOn = [&] { return quit || next >= total || next < handedOver + ahead; };
    for (;;) {
      if (!mayGoOn()) {
        ++waiting;
        room.wait(lock, mayGoOn);
        --waiting;
      }
      if (quit || next >= total) return;
      const long k = next++;
      lock.unlock();
      GameResult result = simulator.play(plan.settings, indexOf(k), plan.stop);
      lock.lock();
      done.emplace(k, std::move(result));
      if (k == handedOver) gameDone.notify_one();
    }
  };

  std::vector<std::thread> workers;
  // However the hand-over ends (an exception from `take` too), the workers are told to quit
  // before they are joined.
  struct Quit {
    std::mutex& mutex;
    std::condition_variable& room;
    bool& quit;
    std::vector<std::thread>& workers;
    ~Quit() {
      {
        const std::lock_guard lock(mutex);
        quit = true;
      }
      room.notify_all();
      for (std::thread& worker : workers) worker.join();
    }
  } quitter{mutex, room, quit, workers};
  workers.reserve(static_cast<std::size_t>(plan.jobs));
  for (int j = 0; j < plan.jobs; ++j) workers.emplace_back(work);

  {
    std::unique_lock lock(mutex);
    while (handedOver < total) {
      // Woken now and then to look at the stop flag, which a signal sets without notifying.
      gameDone.wait_for(lock, std::chrono::milliseconds(50),
                        [&] { return done.contains(handedOver) || stopped(); });
      // A game cut short by the stop is never handed over: the flag is set before any game
      // sees it, so it is seen here first.
      if (stopped()) break;
      if (!done.contains(handedOver)) continue;
      GameResult result = std::move(done.at(handedOver));
      done.erase(handedOver);
      ++handedOver;
      if (waiting > 0) room.notify_all();
      lock.unlock();
      const bool more = take(result);
      lock.lock();
      if (!more) break;
    }
  }
  return handedOver;
}

}  // namespace valdo::sim
