// The settings store on Linux and other Unix systems: an INI file.
#include "settings_store.h"

#include "posix_lock_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>
#include <optional>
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

// The settings file's lock, <file>.lock, held while a write reads and
// replaces the file. Only a live holder is waited for, and for LockWaitMs
// at most: whatever else lies at the lock's place is set aside at once
// (posix_lock_file.h), and where no lock can be made the write gives up.
class SettingsLock {
public:
    explicit SettingsLock(const QString &path)
        : path_(QFile::encodeName(path))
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
                return true;
            case LockTry::Unknown:
            case LockTry::Unsupported:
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
std::optional<QStringList> readLines(const QString &path)
{
    // Only a plain file is opened: a pipe or a device there would hold the
    // start in open() or read().
    const QFileInfo info(path);
    if (!info.exists())
        return QStringList();
    if (!info.isFile() || info.size() > MaxFileSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.read(MaxFileSize)).split(QLatin1Char('\n'));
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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + applicationName_ + QStringLiteral(".conf");
}

QString SettingsStore::read(const QString &section, const QString &key) const
{
    // Writes replace the file whole, so a read never sees half of one and
    // needs no lock. A line that makes no sense is passed over; the others
    // still count.
    QString current;
    for (const QString &line : readLines(fileName()).value_or(QStringList())) {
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
    const QString path = fileName();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    SettingsLock lock(path + QStringLiteral(".lock"));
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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace velmora::platform
