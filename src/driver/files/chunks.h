#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tralumex {

/// A piece of the source made of whole lines: it ends just after a line end, or where the source
/// ends.
struct Chunk {
  std::string text;
  std::size_t first_line = 0;  ///< the number of its first line, from 1
  std::size_t lines = 0;       ///< how many lines it holds
};

/// Reads a source in blocks of `size` bytes and hands it out in chunks of whole lines: each chunk
/// ends at the last line end read so far (a long line makes a long chunk). A Ctrl-Z byte ends the
/// source. The lines are those the line reader hands out.
class ChunkReader {
 public:
  ChunkReader(int fd, std::size_t size);
  ChunkReader(std::string_view text, std::size_t size);
  /// Hands out `chunks`, which another reader read, once more, as they are.
  explicit ChunkReader(std::vector<Chunk> chunks);

  /// Writes every byte read from now on to `fd` as well; a failed write counts as a failed read.
  void copy_to(int fd) { copy_fd_ = fd; }
  /// Fills `chunk` with the next piece of the source; false when none is left.
  bool next(Chunk& chunk);
  /// True when a read failed before the end of the source.
  bool failed() const { return failed_; }
  /// True when the first line end of the source is CR LF; known once the first chunk is read.
  bool crlf_line_ends() const { return crlf_; }
  /// The lines handed out so far.
  std::size_t lines_read() const { return next_line_ - 1; }
  /// True when nothing is left to read.
  bool ended() const {
    return replays_ ? replay_next_ == replayed_.size() : ended_ && carry_.empty();
  }
  /// True when a read never waits for more input to come: the source is a regular file or is
  /// held in memory.
  bool reads_without_waiting() const;

 private:
  std::size_t block_to_read();
  std::size_t read_block(std::string& text);
  bool read_more(std::string& text);
  void look_at_new_bytes(std::string& text, std::size_t from);
  std::size_t count_lines(const std::string& text) const;

  int fd_ = -1;
  int copy_fd_ = -1;
  std::string_view memory_;
  std::vector<Chunk> replayed_;  // the chunks of a reader that reads no source
  std::size_t replay_next_ = 0;
  bool replays_ = false;
  std::size_t size_;
  std::string carry_;  // bytes read after the end of the last chunk
  // Of the chunk being read: its last line end and the first zero byte after it, or npos. Each
  // block read is searched once, so that a line of any length is read in linear time.
  std::size_t last_lf_ = std::string::npos;
  std::size_t zero_ = std::string::npos;
  std::size_t next_line_ = 1;
  // What a regular file has left to read, as its size said before the first read.
  static constexpr std::size_t unknown_size = static_cast<std::size_t>(-1);
  std::size_t left_ = unknown_size;
  bool size_known_ = false;
  bool ended_ = false;
  bool failed_ = false;
  bool first_ = true;
  bool crlf_ = false;
};

/// The chunks that a pass read, kept while they come to at most `limit` bytes, so that a small
/// source is read once for both passes.
struct HeldChunks {
  static constexpr std::size_t limit = std::size_t{1} << 20;
  std::vector<Chunk> chunks;
  std::size_t bytes = 0;
  bool full = false;  ///< the source was larger, and nothing is held

  void hold(const Chunk& chunk);
};

/// A pool of threads that works on chunks: `work(worker, chunk, result)` runs on a thread of the
/// pool, with the worker's number for state of its own. The chunks wait in slots, which the
/// caller fills and takes back in the same order.
template <class Result, class Work>
class ChunkPool {
 public:
  struct Slot {
    Chunk chunk;
    Result result;
    bool done = false;
  };

  /// Starts up to `threads` threads: as many as the system lets start, maybe none.
  ChunkPool(std::size_t threads, Work work) : slots_(threads + 2), work_(work) {
    try {
      for (std::size_t i = 0; i < threads; ++i) pool_.emplace_back([this, i] { serve(i); });
    } catch (const std::exception&) {
      // A process limit or a small address space: the threads that started do the work.
    }
  }
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;
  /// Waits for the chunks being worked on, then ends the threads.
  ~ChunkPool() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
      ready_.clear();
    }
    work_ready_.notify_all();
    for (std::thread& thread : pool_) thread.join();
  }

  /// The number of threads that started.
  std::size_t threads() const { return pool_.size(); }
  std::size_t size() const { return slots_.size(); }
  Slot& slot(std::size_t n) { return slots_[n % slots_.size()]; }

  /// Hands slot `n`, just filled, to the pool.
  void hand_out(std::size_t n) {
    {
      const std::lock_guard lock(mutex_);
      slot(n).done = false;
      ready_.push_back(n % slots_.size());
    }
    work_ready_.notify_one();
  }

  /// Waits until slot `n` is worked on; passes on what its work threw.
  Slot& wait_for(std::size_t n) {
    std::unique_lock lock(mutex_);
    work_done_.wait(lock, [&] { return slot(n).done; });
    if (failure_) std::rethrow_exception(failure_);
    return slot(n);
  }

 private:
  void serve(std::size_t number) {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return closing_ || !ready_.empty(); });
        if (ready_.empty()) return;
        index = ready_.front();
        ready_.pop_front();
      }
      Slot& slot = slots_[index];
      try {
        work_(number, slot.chunk, slot.result);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex_);
        slot.done = true;
      }
      work_done_.notify_all();
    }
  }

  std::vector<Slot> slots_;
  Work work_;
  std::mutex mutex_;
  std::condition_variable work_ready_, work_done_;
  std::deque<std::size_t> ready_;
  bool closing_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> pool_;
};

/// Works on `first` and on every later chunk on the calling thread, handing each result to `take`.
template <class Result, class Work, class Take>
void process_serially(ChunkReader& reader, Chunk& first, Work& work, Take& take) {
  Result result;
  do {
    work(std::size_t{0}, first, result);
    if (!take(first, result)) return;
  } while (reader.next(first));
}

/// Reads the chunks after the first into the slots of `pool` on a thread of its own, as the
/// slots are given back, so that the reading of the source goes on while results are taken.
template <class Pool>
class ChunkFeeder {
 public:
  /// Starts the thread, which reads chunk 1 on; false from started() when it cannot start.
  ChunkFeeder(ChunkReader& reader, Pool& pool) : reader_(reader), pool_(pool) {
    try {
      thread_ = std::thread([this] { feed(); });
    } catch (const std::exception&) {
      // The caller reads the chunks itself.
    }
  }
  ChunkFeeder(const ChunkFeeder&) = delete;
  ChunkFeeder& operator=(const ChunkFeeder&) = delete;
  ~ChunkFeeder() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  bool started() const { return thread_.joinable(); }

  /// Waits until chunk `n` is read; false when the source has no chunk `n`. Passes on what the
  /// reading threw.
  bool wait_for(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return read_ > n || ended_; });
    if (failure_) std::rethrow_exception(failure_);
    return read_ > n;
  }
  /// Gives back the slot of chunk `n`, whose result is taken.
  void release(std::size_t n) {
    {
      const std::lock_guard lock(mutex_);
      released_ = n + 1;
    }
    changed_.notify_all();
  }

 private:
  void feed() {
    for (std::size_t n = 1;; ++n) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || n - released_ < pool_.size(); });
        if (stopping_) return;
      }
      bool more = false;
      std::exception_ptr failure;
      try {
        more = reader_.next(pool_.slot(n).chunk);
      } catch (...) {
        failure = std::current_exception();
      }
      if (more) pool_.hand_out(n);
      {
        const std::lock_guard lock(mutex_);
        if (more) {
          read_ = n + 1;
        } else {
          ended_ = true;
          failure_ = failure;
        }
      }
      changed_.notify_all();
      if (!more) return;
    }
  }

  ChunkReader& reader_;
  Pool& pool_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t read_ = 1;      // chunks read, the first one included
  std::size_t released_ = 0;  // chunks whose slot is free again
  bool ended_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

/// Hands `first` and every later chunk to `pool`, and their results to `take` in order.
template <class Result, class Work, class Take>
void process_in_pool(ChunkReader& reader, Chunk& first, ChunkPool<Result, Work>& pool, Take& take) {
  pool.slot(0).chunk = std::move(first);
  pool.hand_out(0);
  // A read that may wait for input is made only when a chunk is wanted: a thread blocked in it
  // could not be stopped.
  if (reader.reads_without_waiting()) {
    ChunkFeeder<ChunkPool<Result, Work>> feeder(reader, pool);
    if (feeder.started()) {
      for (std::size_t taken = 0; feeder.wait_for(taken); ++taken) {
        auto& slot = pool.wait_for(taken);
        if (!take(slot.chunk, slot.result)) return;
        feeder.release(taken);
      }
      return;
    }
  }
  std::size_t read = 1;
  bool more = true;
  for (std::size_t taken = 0; taken < read; ++taken) {
    // The reading stays ahead of the pool by as many chunks as there are slots.
    for (; more && read - taken < pool.size(); ++read) {
      more = reader.next(pool.slot(read).chunk);
      if (!more) break;
      pool.hand_out(read);
    }
    auto& slot = pool.wait_for(taken);
    if (!take(slot.chunk, slot.result)) return;
  }
}

/// Has the chunks of a source worked on by a pool of `threads` threads and hands the results to
/// `take(chunk, result)` on the calling thread, in the order of the chunks; `take` stops the
/// reading when it returns false. With one thread, a source of one chunk, or no thread that can
/// start, the calling thread does the work.
template <class Result, class Work, class Take>
void process_chunks(ChunkReader& reader, std::size_t threads, Work work, Take take) {
  Chunk first;
  if (!reader.next(first)) return;
  if (threads > 1 && !reader.ended()) {
    ChunkPool<Result, Work> pool(threads, work);
    if (pool.threads() > 0) return process_in_pool(reader, first, pool, take);
  }
  process_serially<Result>(reader, first, work, take);
}

}  // namespace tralumex
