// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file on Linux and other Unix systems, where the disk can
// fill up, a folder can be read-only, a name need not be UTF-8 and a file
// system may keep no locks. Faults that need a mount or a limit of their own
// are made in a fresh process of this test program (--write-under).
#include "no_locks_under.h"
#include "posix_lock_file.h"
#include "process_end.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using velmora::platform::SettingsStore;

namespace {

const QString Name = QStringLiteral("VelmoraSettingsTest");

// What an earlier run left, and what the write below turns it into.
const QByteArray Before = "[Settings]\nDuration=2026-11-30\nInstall=3\n[Other]\nKept=yes, all of it\n";
const QString Note(300, QLatin1Char('x'));
const QByteArray After = "[Settings]\nDuration=2026-11-30\nInstall=3\nNote=" + Note.toLatin1()
    + "\n[Other]\nKept=yes, all of it\n";

// Exit status of --write-under when the fault cannot be made here.
constexpr int CannotMount = 77;

bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

QByteArray readFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(none)";
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

// Removes a tree whose names QTemporaryDir cannot spell.
void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(), [](const char *entry, const struct stat *, int, FTW *) { return ::remove(entry); },
        16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void writeIsWholeOrNothing_data();
    void writeIsWholeOrNothing();
    void folderKeepsItsBytes_data();
    void folderKeepsItsBytes();
    void writeWhereFilesCannotBeLocked_data();
    void writeWhereFilesCannotBeLocked();
    void leftoversOfCutWritesGo();

private:
    const QByteArray configHome_ = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home_ = qgetenv("HOME");
};

void TestSettingsStore::leftoversOfCutWritesGo()
{
    // A write cut off between its new file's write and its rename leaves
    // <file>.new-<pid>-<n>. Only such plain files whose writer is gone are
    // removed; a live writer's, a link (and what it names), a folder, and
    // names of other forms stay.
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const auto restore = qScopeGuard([this] { qputenv("XDG_CONFIG_HOME", configHome_); });
    qputenv("XDG_CONFIG_HOME", folder);
    const QByteArray file = Name.toUtf8() + ".conf";
    QVERIFY(writeFile(folder + '/' + file, Before));
    // A process that has ended, and one that runs.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    QVERIFY(ended > 0 && ::waitpid(ended, nullptr, 0) == ended);
    const QByteArray gone = QByteArray::number(qint64(ended));
    const QByteArray live = QByteArray::number(qint64(::getppid()));
    QVERIFY(writeFile(folder + "/precious", "keep me"));
    const QList<QByteArray> stay {
        file, "precious",
        file + ".new-" + live + "-0", // its writer runs
        file + ".new-" + gone + "-1", // a link
        file + ".new-" + gone + "-2", // a folder
        file + ".new-" + gone + "-x", // not of the form
        file + ".new--" + gone + "-0",
        "Other.conf.new-" + gone + "-0", // another program's
    };
    QVERIFY(writeFile(folder + '/' + file + ".new-" + gone + "-0", "[Settings]\nInstall=1\n"));
    QVERIFY(writeFile(folder + '/' + file + ".new-" + gone + "-15", ""));
    QVERIFY(writeFile(folder + '/' + stay[2], "x"));
    QCOMPARE(::symlink((folder + "/precious").constData(), (folder + '/' + stay[3]).constData()), 0);
    QCOMPARE(::mkdir((folder + '/' + stay[4]).constData(), 0700), 0);
    for (qsizetype i = 5; i < stay.size(); ++i)
        QVERIFY(writeFile(folder + '/' + stay[i], "x"));

    SettingsStore(Name).removeLeftovers();
    QList<QByteArray> expected = stay;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entries(folder), expected);
    QCOMPARE(readFile(folder + "/precious"), QByteArray("keep me"));
    QCOMPARE(readFile(folder + '/' + file), Before);
}

void TestSettingsStore::writeIsWholeOrNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QList<QByteArray>>("left");
    const QByteArray conf = Name.toUtf8() + ".conf";
    QTest::newRow("room enough (a small tmpfs)") << "tmpfs" << true << QList<QByteArray> { conf };
    QTest::newRow("full disk (a full tmpfs)")
        << "full tmpfs" << false << QList<QByteArray> { conf, "filler" };
    QTest::newRow("read-only folder (a tmpfs mounted read-only)")
        << "read-only tmpfs" << false << QList<QByteArray> { conf };
    QTest::newRow("disk filling during the write (file size limit met half-way)")
        << "size limit" << false << QList<QByteArray> { conf };
    QTest::newRow("no byte can be written (file size limit 0)")
        << "no size" << false << QList<QByteArray> { conf };
}

void TestSettingsStore::writeIsWholeOrNothing()
{
    // The settings file is either as it was or fully written, and nothing
    // else is left beside it: no half-written copy, no lock.
    QFETCH(QString, fault);
    QFETCH(bool, written);
    QFETCH(QList<QByteArray>, left);
    QTemporaryDir dir;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { "--write-under", fault, dir.path() });
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    if (child.exitCode() == CannotMount)
        QSKIP("no tmpfs can be mounted here (it takes root in a mount namespace of its own)");
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    // What the child saw in its own mount: the write's answer, the names
    // in the folder, the file.
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype first = out.indexOf('\n');
    const qsizetype second = out.indexOf('\n', first + 1);
    QVERIFY(first > 0 && second > first);
    QCOMPARE(out.left(first) == "written", written);
    QCOMPARE(out.mid(first + 1, second - first - 1).split('/'), left);
    QCOMPARE(out.mid(second + 1), written ? After : Before);
}

void TestSettingsStore::folderKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::newRow("XDG_CONFIG_HOME not UTF-8") << QByteArray("XDG_CONFIG_HOME");
    QTest::newRow("HOME not UTF-8, no XDG_CONFIG_HOME") << QByteArray("HOME");
}

void TestSettingsStore::folderKeepsItsBytes()
{
    // "caf\xe9" is Latin-1, not UTF-8: decoded, it would become another
    // name, and the settings would go to a folder of their own beside it.
    QFETCH(QByteArray, variable);
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray odd = base + "/caf\xe9";
    QCOMPARE(::mkdir(odd.constData(), 0700), 0);
    const auto restore = qScopeGuard([&] {
        removeTree(odd);
        qputenv("XDG_CONFIG_HOME", configHome_);
        qputenv("HOME", home_);
    });
    QByteArray folder = odd;
    if (variable == "XDG_CONFIG_HOME") {
        qputenv("XDG_CONFIG_HOME", odd);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", odd);
        folder += "/.config";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    }
    const QByteArray file = folder + '/' + Name.toUtf8() + ".conf";
    QVERIFY(writeFile(file, Before));
    SettingsStore store(Name);
    QCOMPARE(store.read("Settings", "Install"), QStringLiteral("3"));
    QVERIFY(store.write("Settings", "Note", Note));
    QCOMPARE(readFile(file), After);
    QCOMPARE(store.read("Settings", "Note"), Note);
    QCOMPARE(entries(base), QList<QByteArray> { "caf\xe9" });
}

void TestSettingsStore::writeWhereFilesCannotBeLocked_data()
{
    addNoLockErrorRows();
}

void TestSettingsStore::writeWhereFilesCannotBeLocked()
{
    // Without a lock each write still replaces the file whole, and no lock
    // file stays behind.
    QFETCH(int, error);
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray file = base + '/' + Name.toUtf8() + ".conf";
    QVERIFY(writeFile(file, Before));
    qputenv("XDG_CONFIG_HOME", base);
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", configHome_); });
    const NoLocksUnder noLocks(base, error);
    SettingsStore store(Name);
    QVERIFY(store.write("Settings", "Note", Note));
    QCOMPARE(readFile(file), After);
    QCOMPARE(entries(base), QList<QByteArray> { Name.toUtf8() + ".conf" });
}

namespace {

// In a process of its own: makes the fault, writes one value and prints
// whether it was written, the names in the folder and the file.
int writeUnder(const QByteArray &fault, const QByteArray &folder)
{
    if (fault.endsWith("tmpfs")) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=16k,mode=0700") != 0)
            return CannotMount;
    }
    const QByteArray file = folder + '/' + Name.toUtf8() + ".conf";
    if (!writeFile(file, Before))
        return 2;
    if (fault == "full tmpfs") {
        const int filler = ::open((folder + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (filler >= 0 && ::write(filler, block.constData(), size_t(block.size())) > 0) { }
        if (filler < 0 || errno != ENOSPC)
            return 3;
        ::close(filler);
    } else if (fault == "read-only tmpfs") {
        if (::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return CannotMount;
    } else if (fault == "size limit" || fault == "no size") {
        // As a disk that fills: write() fails instead of ending the
        // process, once the program has said so, as it does first thing.
        velmora::platform::AnswerFileSizeLimitWithErrors();
        const rlimit limit { rlim_t(fault == "size limit" ? 40 : 0), RLIM_INFINITY };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 4;
    }
    qputenv("XDG_CONFIG_HOME", folder);
    const bool written = SettingsStore(Name).write("Settings", "Note", Note);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 5;
    out.write((written ? "written\n" : "not written\n") + entries(folder).join('/') + '\n' + readFile(file));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--write-under") == 0)
        return writeUnder(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_store.moc"
