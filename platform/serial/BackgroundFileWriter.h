#pragma once
// Whole-file atomic writes on a thread of their own, so the frame that saves never waits for the
// disk: Write hands the bytes over and returns; the thread writes them with WriteFileAtomically
// (a whole old or a whole new file at every moment, see FileIO.h). Writes of one path are done
// in order, and a write still waiting is replaced by a newer one of the same path (only the
// newest content matters), so a burst of saves costs one disk write.
//
// In a build without threads (the browser's) Write writes at once instead, on the caller's
// thread.
//
// Flush waits until everything handed over is on the disk and says which writes failed.
// Destroying the writer finishes every write handed over first. Write, Flush and TakeErrors may
// be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

class BackgroundFileWriter {
public:
    BackgroundFileWriter();
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues the write and returns at once.
    void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes);
    // Waits until every write handed over before the call is done; returns (and forgets) the
    // failures not yet taken.
    std::vector<Error> Flush();
    // The failures of finished writes not yet taken, without waiting.
    std::vector<Error> TakeErrors();
    // Writes handed over and not yet done.
    std::size_t Pending() const;

private:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
    };

    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    std::size_t _inFlight = 0;  // taken off the queue, being written
    std::vector<Error> _errors;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace breakroom::platform::serial
