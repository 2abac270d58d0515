// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store on Linux and other Unix systems: an INI file.
#include "settings_store.h"

#include "posix_lock_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velmora::platform {

namespace {

// A settings file is a few lines; anything far larger is not ours to load.
constexpr qint64 MaxFileSize = 1 << 20;

// How long a write waits for another writer before it gives up. The same
// lock file as older versions of the program took, so both keep out of each
// other's way.
constexpr int LockWaitMs = 1500;

// The settings file's path as bytes, as the environment gave them: a
// folder name that is not valid in the locale's encoding stays the same
// folder. $XDG_CONFIG_HOME, else ~/.config, as the desktop's convention has it.
QByteArray nativeFileName(const QString &applicationName)
{
    QByteArray folder = qgetenv("XDG_CONFIG_HOME");
    if (!folder.startsWith('/')) {
        folder = qgetenv("HOME");
        if (!folder.startsWith('/')) {
            const passwd *user = ::getpwuid(::geteuid());
            if (!user || !user->pw_dir || user->pw_dir[0] != '/')
                return {};
            folder = user->pw_dir;
        }
        while (folder.size() > 1 && folder.endsWith('/'))
            folder.chop(1);
        folder = (folder == "/" ? QByteArray() : folder) + "/.config";
    }
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return (folder == "/" ? QByteArray() : folder) + '/' + QFile::encodeName(applicationName) + ".conf";
}

// Makes the folder and the folders above it, as mkdir -p does.
bool makeFolders(const QByteArray &folder)
{
    struct stat st { };
    if (::stat(folder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0 && !makeFolders(folder.left(slash)))
        return false;
    return ::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST;
}

// The settings file's lock, <file>.lock, held while a write reads and
// replaces the file. Only a live holder is waited for, and for LockWaitMs
// at most: whatever else lies at the lock's place is set aside at once
// (posix_lock_file.h), and where it cannot be told whether someone holds it
// the write gives up. A file system that keeps no locks gets the write
// without one: each write replaces the file whole.
class SettingsLock {
public:
    explicit SettingsLock(QByteArray path)
        : path_(std::move(path))
    {
    }
    ~SettingsLock() { UnlockFile(path_, fd_); }
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    bool acquire()
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const qint64 left = LockWaitMs - waited.elapsed();
            struct stat file { };
            switch (TryLockFile(path_, fd_, file, int(qBound(qint64(0), left, qint64(LockWaitMs))))) {
            case LockTry::Locked:
            case LockTry::Unsupported:
                return true;
            case LockTry::Unknown:
            case LockTry::Failed:
                return false;
            case LockTry::Busy:
                break;
            }
            if (left <= 0)
                return false;
            ::usleep(useconds_t(qMin<qint64>(left, 20) * 1000));
        }
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

// The file's lines: none when there is no file, nothing at all when
// something is there that cannot be read whole.
std::optional<QStringList> readLines(const QByteArray &path)
{
    // Only a plain file is opened, and without waiting: a pipe or a device
    // there would hold the start in open() or read().
    struct stat seen { };
    if (::stat(path.constData(), &seen) != 0)
        return errno == ENOENT ? std::optional<QStringList>(QStringList()) : std::nullopt;
    if (!S_ISREG(seen.st_mode))
        return std::nullopt;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<QStringList>(QStringList()) : std::nullopt;
    struct stat st { };
    QByteArray bytes;
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxFileSize;
    while (whole) {
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        bytes.append(buffer, got);
        whole = bytes.size() <= MaxFileSize;
    }
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

// A new file is written as <file>.new-<pid>-<attempt> beside the file.
constexpr char TemporaryMark[] = ".new-";

// The writer's process id in a temporary's name `name` of the file named
// `file`, or 0 when the name is not of that form.
pid_t writerOf(const QByteArray &name, const QByteArray &file)
{
    const QByteArray prefix = file + TemporaryMark;
    if (!name.startsWith(prefix))
        return 0;
    const QList<QByteArray> parts = name.mid(prefix.size()).split('-');
    if (parts.size() != 2)
        return 0;
    bool pidOk = false;
    bool attemptOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    parts[1].toUInt(&attemptOk);
    // Digits only: no sign, no spaces.
    for (const QByteArray &part : parts) {
        for (const char c : part)
            pidOk = pidOk && c >= '0' && c <= '9';
    }
    return pidOk && attemptOk && pid > 0 && pid == pid_t(pid) ? pid_t(pid) : 0;
}

// Removes the temporaries of the file at `path` whose writer no longer
// runs: plain files of this user of the temporaries' name only, never
// followed through a link. With `remove` false, only tells whether there
// are any.
bool removeTemporariesOf(const QByteArray &path, bool remove = true)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : path.left(slash);
    const QByteArray file = path.mid(slash + 1);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    QList<QByteArray> gone;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const pid_t writer = writerOf(name, file);
        if (writer == 0 || writer == ::getpid())
            continue;
        struct stat st { };
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid())
            continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue; // its writer may still run
        gone << name;
    }
    for (const QByteArray &name : std::as_const(gone)) {
        if (remove)
            ::unlinkat(fd, name.constData(), 0);
    }
    ::closedir(dir);
    return !gone.isEmpty();
}

// Writes all of `bytes`, or says it could not.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Replaces the file at `path` by one holding `bytes`, or leaves it as it
// was: the new text goes into a file of its own beside it, which takes the
// name only once every byte is written and on the disk. A full disk, a
// quota or a size limit met half-way leaves the old file and no new one.
bool replaceFile(const QByteArray &path, const QByteArray &bytes)
{
    // A link to the settings (a user's shared dotfiles) is written through,
    // not replaced by a file.
    QByteArray target = path;
    struct stat there { };
    if (::lstat(path.constData(), &there) == 0 && S_ISLNK(there.st_mode)) {
        char *resolved = ::realpath(path.constData(), nullptr);
        if (!resolved)
            return false;
        target = resolved;
        std::free(resolved);
    }
    struct stat existing { };
    const bool exists = ::stat(target.constData(), &existing) == 0;

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = target + TemporaryMark + QByteArray::number(qint64(::getpid())) + '-'
            + QByteArray::number(attempt);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The file keeps the mode its owner gave it.
    bool written = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
    written = written && writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The new name on the disk too, so that a power cut keeps one of the two.
    const QByteArray folder = target.left(qMax<qsizetype>(target.lastIndexOf('/'), 1));
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// "[name]", also with a comment after it ("[Settings] ; note"), which a
// write keeps as it stands.
std::optional<QString> sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    if (t.size() >= 2 && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    const QString after = t.mid(close + 1).trimmed();
    if (!after.startsWith(QLatin1Char(';')) && !after.startsWith(QLatin1Char('#')))
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isCommentOrBlank(const QString &line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// "key=value" split at the first "=", or nothing when the line is no such pair.
std::optional<std::pair<QString, QString>> pairOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char('[')))
        return std::nullopt;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return std::make_pair(key, line.mid(eq + 1).trimmed());
}

// Reads a value as the INI writers we have had write it: plain, or in
// double quotes with backslash escapes.
QString decoded(const QString &raw)
{
    QString out;
    bool quoted = false;
    bool sawQuotes = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            sawQuotes = true;
        } else if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar e = raw[++i];
            if (e == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (e == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else if (e == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (e == QLatin1Char('x')) {
                qsizetype end = i + 1;
                while (end < raw.size() && end < i + 5 && isxdigit(raw[end].toLatin1()))
                    ++end;
                out += QChar(char16_t(raw.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
                i = end - 1;
            } else
                out += e;
        } else if (c == QLatin1Char(';') && !quoted) {
            break; // a comment after the value
        } else {
            out += c;
        }
    }
    return sawQuotes ? out : out.trimmed();
}

QString encoded(const QString &value)
{
    bool plain = !value.isEmpty() && value == value.trimmed();
    for (const QChar c : value)
        plain = plain && c.unicode() >= 0x20 && !QStringView(u"\"\\;,=#").contains(c);
    if (plain)
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

} // namespace

QString SettingsStore::fileName() const
{
    return QFile::decodeName(nativeFileName(applicationName_));
}

void SettingsStore::removeLeftovers()
{
    const QByteArray path = nativeFileName(applicationName_);
    if (path.isEmpty())
        return;
    // A store that is a link has its temporaries beside the file it names.
    QList<QByteArray> files { path };
    struct stat there { };
    if (::lstat(path.constData(), &there) == 0 && S_ISLNK(there.st_mode)) {
        if (char *resolved = ::realpath(path.constData(), nullptr)) {
            files << QByteArray(resolved);
            std::free(resolved);
        }
    }
    // Nothing is touched, not even the lock's folder, when there is nothing
    // to remove: the ordinary start.
    bool any = false;
    for (const QByteArray &file : std::as_const(files))
        any = removeTemporariesOf(file, false) || any;
    if (!any)
        return;
    // Writers write their temporaries under the store's lock: with it held,
    // none of this program's writers is half-way through one.
    SettingsLock lock(path + ".lock");
    if (!lock.acquire())
        return;
    for (const QByteArray &file : std::as_const(files))
        removeTemporariesOf(file);
}

QString SettingsStore::read(const QString &section, const QString &key) const
{
    // Writes replace the file whole, so a read never sees half of one and
    // needs no lock. A line that makes no sense is passed over; the others
    // still count.
    const QByteArray path = nativeFileName(applicationName_);
    if (path.isEmpty())
        return {};
    QString current;
    for (const QString &line : readLines(path).value_or(QStringList())) {
        if (const auto name = sectionOf(line)) {
            current = *name;
        } else if (current == section) {
            const auto pair = pairOf(line);
            if (pair && pair->first == key)
                return decoded(pair->second);
        }
    }
    return {};
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    const QByteArray path = nativeFileName(applicationName_);
    if (path.isEmpty() || !makeFolders(path.left(path.lastIndexOf('/'))))
        return false;
    SettingsLock lock(path + ".lock");
    if (!lock.acquire())
        return false;
    // A file that is there but cannot be read whole may hold values of its
    // own: writing one line in its place would lose them.
    const std::optional<QStringList> lines = readLines(path);
    if (!lines)
        return false;

    // Every line that still reads is kept as it is; a damaged one is dropped.
    const QString entry = key + QLatin1Char('=') + encoded(value);
    QStringList out;
    QString current;
    bool inSection = false;
    bool done = false;
    qsizetype endOfSection = -1;
    for (const QString &line : *lines) {
        if (const auto name = sectionOf(line)) {
            current = *name;
            inSection = current == section;
            out << line;
            if (inSection)
                endOfSection = out.size();
            continue;
        }
        if (isCommentOrBlank(line)) {
            if (!line.trimmed().isEmpty() || !out.isEmpty())
                out << line;
            continue;
        }
        const auto pair = pairOf(line);
        if (!pair)
            continue;
        if (inSection && pair->first == key) {
            if (!done)
                out << entry;
            done = true;
        } else {
            out << line;
        }
        if (inSection)
            endOfSection = out.size();
    }
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    if (!done) {
        if (endOfSection >= 0) {
            out.insert(endOfSection, entry);
        } else {
            if (!out.isEmpty())
                out << QString();
            out << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        }
    }

    return replaceFile(path, (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace velmora::platform
