// A crew of threads doing pieces of work handed to it in order, whose
// results are taken back in the same order: the work of a run split over
// the machine's processors with the output as if one thread had done it.
// One thread (the owner) fills and takes the pieces; a fixed ring of them
// bounds the memory, however long the run.
#ifndef TAMBRO_BATCH_ORDERED_CREW_H_
#define TAMBRO_BATCH_ORDERED_CREW_H_

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tambro {

template <typename Work>
class OrderedCrew {
 public:
  // `job(worker, work)` does one piece on worker thread `worker` (0 to
  // threads - 1), which may keep state of its own by that number.
  using Job = std::function<void(std::size_t worker, Work& work)>;

  OrderedCrew(std::size_t threads, std::size_t pieces, Job job)
      : job_(std::move(job)), ring_(pieces) {
    for (std::size_t worker = 0; worker < threads; ++worker)
      threads_.emplace_back([this, worker] { serve(worker); });
  }
  // Pieces handed and not yet done are left undone.
  ~OrderedCrew() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    handed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  OrderedCrew(const OrderedCrew&) = delete;
  OrderedCrew& operator=(const OrderedCrew&) = delete;

  // Every piece of the ring is handed and not yet taken back.
  bool full() const { return filled_ - oldest_ == ring_.size(); }
  bool empty() const { return filled_ == oldest_; }

  // The piece to fill next; only when not full().
  Work& toFill() { return ring_[filled_ % ring_.size()].work; }
  // Hands that piece to the crew.
  void hand() {
    {
      const std::lock_guard lock(mutex_);
      ++filled_;
    }
    handed_.notify_one();
  }

  // The oldest piece handed, once it is done; only when not empty(). It
  // stays the owner's until release().
  Work& oldestDone() {
    std::unique_lock lock(mutex_);
    Piece& piece = ring_[oldest_ % ring_.size()];
    done_.wait(lock, [&piece] { return piece.done; });
    return piece.work;
  }
  void release() {
    const std::lock_guard lock(mutex_);
    ring_[oldest_ % ring_.size()].done = false;
    ++oldest_;
  }

 private:
  struct Piece {
    Work work;
    bool done = false;
  };

  void serve(std::size_t worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
      handed_.wait(lock, [this] { return stopping_ || taken_ < filled_; });
      if (stopping_) return;
      Piece& piece = ring_[taken_++ % ring_.size()];
      lock.unlock();
      job_(worker, piece.work);
      lock.lock();
      piece.done = true;
      done_.notify_all();
    }
  }

  const Job job_;
  std::vector<Piece> ring_;
  std::mutex mutex_;
  std::condition_variable handed_;
  std::condition_variable done_;
  // Counts of pieces: handed to the crew, taken by a worker, taken back
  // by the owner. oldest_ <= taken_ <= filled_ <= oldest_ + ring size.
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;
  std::size_t oldest_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tambro

#endif  // TAMBRO_BATCH_ORDERED_CREW_H_
