#pragma once
// One game at a time on one record: an advisory lock on the folder the record lives in, held
// while the game runs. It is a kernel lock on an open descriptor, so it goes with the process:
// a crashed or killed game leaves nothing behind that could block the next start.
#include <QString>

namespace quorvel::platform {

class RecordLock {
public:
    enum class Result {
        Held,         // this game holds the lock
        Busy,         // another running game holds it
        Unavailable,  // the folder cannot be opened (the game goes on without a lock)
    };

    RecordLock() = default;
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    Result Acquire(const QString& folder);
    void Release();
    bool held() const { return fd_ >= 0; }
    const QString& error() const { return error_; }  // for Unavailable

private:
    int fd_ = -1;
    QString error_;
};

}  // namespace quorvel::platform
