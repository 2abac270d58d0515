// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QWindow>

#include <memory>

// Another program that holds the clipboard (or the selection) for a test,
// ended with the object. On X11 it is xclip or the test's own holder
// (tests/support/x11_holder.c), so that a paste asks another program; on
// platforms that keep the clipboard in the process it is that clipboard.
class ClipboardHolder {
public:
    ~ClipboardHolder() { stop(); }

    // Holds `content` as xclip does: `arguments` are xclip's, such as
    // "-t image/png"; the content comes from `file` when one is given.
    bool holdWithXclip(const QByteArray &content, QStringList arguments = {}, const QString &file = {})
    {
        arguments.prepend(QStringLiteral("-quiet"));
        if (!file.isEmpty())
            arguments << QStringLiteral("-i") << file;
        if (!start(QStringLiteral("xclip"), arguments))
            return false;
        if (file.isEmpty()) {
            process_->write(content);
            process_->closeWriteChannel();
        }
        if (!waitFor("Waiting for selection requests"))
            return false;
        // xclip says so before the server has heard that it holds the
        // selection: ask until it answers.
        const QString selection = arguments.value(arguments.indexOf(QStringLiteral("-selection")) + 1);
        const QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired()) {
            QProcess ask;
            ask.start(QStringLiteral("xclip"),
                { QStringLiteral("-o"), QStringLiteral("-selection"), selection, QStringLiteral("-t"),
                    QStringLiteral("TARGETS") });
            if (ask.waitForFinished(1000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
                return true;
        }
        return false;
    }

    // Holds it with the test's own holder in `mode` (see x11_holder.c).
    bool holdWithTestHolder(const QString &holder, const QString &selection, const QStringList &mode)
    {
        return start(holder, QStringList { selection } + mode) && waitFor("ready");
    }

    // Drags what the test's own holder holds in `mode` onto the X11 window
    // `window` at `at` on the screen, as another program's drag does, once
    // the test's event loop runs (see x11_holder.c).
    bool dragWithTestHolder(const QString &holder, const QStringList &mode, WId window, QPoint at)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMORA_DROP_ON"),
            QStringLiteral("%1 %2 %3").arg(window).arg(at.x()).arg(at.y()));
        return start(holder, QStringList { QStringLiteral("XdndSelection") } + mode, environment)
            && waitFor("ready");
    }

    // Whether the holder has said `word` by now; for QTRY_VERIFY, whose
    // waits run the event loop that brings its output in.
    bool hasSaid(const QByteArray &word)
    {
        if (process_)
            output_ += process_->readAll();
        return output_.contains(word);
    }

    // Puts `text` where a paste finds it: with xclip where the desktop has a
    // clipboard shared between programs (X11), in the process elsewhere.
    bool holdText(const QString &text, QClipboard::Mode mode = QClipboard::Clipboard)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QGuiApplication::clipboard()->setText(text, mode);
            return true;
        }
        return holdWithXclip(text.toUtf8(),
            { QStringLiteral("-selection"),
                mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard") });
    }

    bool running() const { return process_ && process_->state() == QProcess::Running; }

    void stop()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QGuiApplication::clipboard()->clear();
        if (!process_)
            return;
        process_->kill();
        process_->waitForFinished(2000);
        process_.reset();
    }

private:
    bool start(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        stop();
        output_.clear();
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(environment);
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->start(program, arguments);
        return process_->waitForStarted(2000);
    }

    // Waits at most two seconds for the holder to say that it holds.
    bool waitFor(const QByteArray &word)
    {
        const QDeadlineTimer deadline(2000);
        while (!output_.contains(word) && !deadline.hasExpired() && process_->state() == QProcess::Running) {
            process_->waitForReadyRead(50);
            output_ += process_->readAll();
        }
        return output_.contains(word);
    }

    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};
