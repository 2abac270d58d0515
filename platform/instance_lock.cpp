#include "instance_lock.h"

#include "app_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

namespace velmora::platform {

namespace {

// Lock files held by InstanceLock objects of this process.
QSet<QString> &heldHere()
{
    static QSet<QString> paths;
    return paths;
}

QString defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    return folder;
}

} // namespace

InstanceLock::InstanceLock(const QString &name, const QString &folder)
{
    const QString base = name.isEmpty() ? ExecutableBaseName() : name;
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    lock_ = std::make_unique<QLockFile>(QDir(dir).filePath(base + QStringLiteral(".lock")));
    // A running copy keeps its lock for hours; age alone never makes it stale.
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock()
{
    if (held_) {
        heldHere().remove(path());
        lock_->unlock();
    }
}

QString InstanceLock::path() const
{
    return lock_->fileName();
}

bool InstanceLock::tryAcquire()
{
    if (held_)
        return true;
    if (!lock_->tryLock(0)) {
        // QLockFile already ignores a lock whose process is gone. A lock
        // naming this very process was left by an earlier process that had
        // the same id (common in containers, where the program may always
        // start as the same id), unless this process really holds it.
        qint64 pid = 0;
        QString host;
        QString app;
        const bool readable = lock_->getLockInfo(&pid, &host, &app);
        const bool ours = readable && pid == QCoreApplication::applicationPid();
        if (!ours || heldHere().contains(path()))
            return false;
        // Removal fails while a live process holds the file's system lock.
        if (!lock_->removeStaleLockFile() || !lock_->tryLock(0))
            return false;
    }
    held_ = true;
    heldHere().insert(path());
    return true;
}

} // namespace velmora::platform
