// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy lock on Windows.
#include "instance_lock_p.h"

#include <mutex>
#include <set>
#include <string>

#include <windows.h>

#include <sddl.h>

namespace velmora::platform {

// On Windows the lock is a named mutex that the copy owns for as long as it
// runs, never a file: Windows gives a mutex up when its owner ends, however
// it ends (a crash, the task manager, the end of the session, a power cut),
// so nothing a killed copy leaves behind can refuse the next start. The
// name is "Local\<name>-<the user's SID>": one copy per user in each logon
// session, and a copy that another user starts in the same session (Run as
// a different user) is that user's own. The installer and the uninstaller
// (packaging/windows/installer.nsi) form the same name to see that the
// program runs before they touch a file.
//
// A mutex whose owner ended without giving it up is abandoned: the next
// wait on it succeeds with WAIT_ABANDONED, and the copy that sees that runs.

namespace {

// The string form of the user's SID ("S-1-5-21-..."), empty when it cannot
// be read.
std::wstring userSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::wstring result;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size > 0) {
        std::string buffer(size, '\0');
        if (::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            const auto *user = reinterpret_cast<const TOKEN_USER *>(buffer.data());
            wchar_t *text = nullptr;
            if (::ConvertSidToStringSidW(user->User.Sid, &text)) {
                result = text;
                ::LocalFree(text);
            }
        }
    }
    ::CloseHandle(token);
    return result;
}

// The names of the locks this process owns. A mutex is owned by a thread,
// and a thread that owns one may take it again: without this list a second
// lock of the same name in this process would not be refused. Never
// destroyed, as the locks are given up while the process ends.
std::set<std::wstring> &owned()
{
    static auto *names = new std::set<std::wstring>;
    return *names;
}

std::mutex &ownedGuard()
{
    static auto *guard = new std::mutex;
    return *guard;
}

} // namespace

// A mutex has no folder: `folder` is not used.
InstanceLock::Impl::Impl(const QString &name, const QString &)
{
    const std::wstring sid = userSid();
    // Without the user's SID the name could be another user's in the same
    // session: no guard rather than a refusal that is not ours.
    if (sid.empty())
        return;
    mutexName = L"Local\\" + name.toStdWString() + L'-' + sid;
}

QString InstanceLock::Impl::path() const
{
    return QString::fromStdWString(mutexName);
}

InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
    if (mutexName.empty())
        return Outcome::Unguarded;
    const std::lock_guard guard(ownedGuard());
    if (owned().count(mutexName))
        return Outcome::Refused;
    // Made owned when it is new; a mutex that is there already is owned
    // only once the wait below gets it.
    HANDLE handle = ::CreateMutexW(nullptr, TRUE, mutexName.c_str());
    DWORD error = ::GetLastError();
    if (!handle && error == ERROR_ACCESS_DENIED) {
        // There, but made with rights that keep this copy from owning it (a
        // copy of this user started as administrator): one may still wait.
        handle = ::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str());
        error = handle ? ERROR_ALREADY_EXISTS : ::GetLastError();
        // A mutex there that this copy may not even wait for: its holder
        // cannot be told, so it counts as running.
        if (!handle && error == ERROR_ACCESS_DENIED)
            return Outcome::Refused;
    }
    // Nothing to be made under that name (another kind of object has it):
    // the copy runs unguarded.
    if (!handle)
        return Outcome::Unguarded;
    if (error == ERROR_ALREADY_EXISTS) {
        switch (::WaitForSingleObject(handle, 0)) {
        case WAIT_OBJECT_0:
            // Nobody owned it: it was kept only by a handle of a program
            // looking for it (the installer) or of a copy on its way out.
        case WAIT_ABANDONED:
            // Its owner ended without giving it up: killed, or crashed.
            break;
        default:
            // WAIT_TIMEOUT: a running copy owns it.
            ::CloseHandle(handle);
            return Outcome::Refused;
        }
    }
    mutex = handle;
    owned().insert(mutexName);
    return Outcome::Held;
}

void InstanceLock::Impl::unlock()
{
    if (!mutex)
        return;
    // Only the owning thread can give the mutex up; from any other thread
    // (the program ending from one of the toolkit's threads) closing the
    // handle is enough, as the process is ending and Windows then gives it
    // up.
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    mutex = nullptr;
    const std::lock_guard guard(ownedGuard());
    owned().erase(mutexName);
}

} // namespace velmora::platform
