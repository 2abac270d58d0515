#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace velmora::platform {

// Tells whether another copy of the program is running, by holding a lock
// file in the user's runtime folder for as long as this copy lives. A lock
// left behind by a copy that crashed or was killed does not count.
class InstanceLock {
public:
    // `name` defaults to the executable's base name; `folder` to the user's
    // runtime folder (or the temporary folder where there is none).
    explicit InstanceLock(const QString &name = {}, const QString &folder = {});
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this copy now holds the lock, false when another running
    // copy holds it.
    bool tryAcquire();

    QString path() const;

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

} // namespace velmora::platform
