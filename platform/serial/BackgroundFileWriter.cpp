/*
 * Callers put jobs in a queue under one mutex, and a single worker thread takes them from the
 * front and writes them to disk. Failures collect in a shared list until Flush or TakeErrors
 * empties it. One condition variable signals both ways: new work or stopping to the worker,
 * finished work to Flush.
 */
#include "platform/serial/BackgroundFileWriter.h"

#include <algorithm>

#include "platform/engine/Build.h"
#include "platform/serial/FileIO.h"

namespace breakroom::platform::serial {

BackgroundFileWriter::BackgroundFileWriter() {
    // Without threads each write is done when it is handed over, on the main loop.
    if constexpr (!engine::kSingleThreaded)
        _thread = std::thread([this] { Run(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
    if constexpr (engine::kSingleThreaded)
        return;
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackgroundFileWriter::Write(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
    if constexpr (engine::kSingleThreaded) {
        if (auto written = WriteFileAtomically(path, bytes); !written) {
            std::lock_guard lock(_mutex);
            _errors.push_back(written.GetError());
        }
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // A job being written has already left the queue, so a newer write of its path queues as a
        // new job. A replaced job keeps its place: with A and B waiting, a new A still goes before
        // B.
        auto waiting = std::find_if(_queue.begin(), _queue.end(),
                                    [&](const Job& job) { return job.path == path; });
        if (waiting != _queue.end())
            waiting->bytes = std::move(bytes);
        else
            _queue.push_back({std::move(path), std::move(bytes)});
    }
    _changed.notify_all();
}

std::vector<Error> BackgroundFileWriter::Flush() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: during the last write it is empty while _inFlight is 1.
    _changed.wait(lock, [&] { return _queue.empty() && _inFlight == 0; });
    return std::exchange(_errors, {});
}

std::vector<Error> BackgroundFileWriter::TakeErrors() {
    std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

std::size_t BackgroundFileWriter::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + _inFlight;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_queue.empty())
            return;  // stopping, and everything handed over is written
        Job job = std::move(_queue.front());
        _queue.pop_front();
        ++_inFlight;
        // Released during the disk write so callers can go on queueing.
        lock.unlock();
        auto written = WriteFileAtomically(job.path, job.bytes);
        lock.lock();
        --_inFlight;
        if (!written)
            _errors.push_back(written.GetError());
        _changed.notify_all();
    }
}

}  // namespace breakroom::platform::serial
