# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer. It installs the program either for the current user
; alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\VelmoraFreeBiblicalAstrology with its Apps &
; features entry under HKCU, or for every user of the machine into Program
; Files under HKLM. A reinstall or upgrade keeps the mode and the folder of
; the install it finds; the uninstaller removes exactly what was installed
; and leaves the user's settings (HKCU\Software\VelmoraFreeBiblicalAstrology).
; There is one installed copy: a setup in one mode that finds an install in
; the other offers to replace it (silent: replaces it), and refuses when it
; may not (an install for everyone, and no administrator rights).
;
; While the program runs (it owns a mutex named after MUTEX and the user, see
; CheckNotRunning), neither the setup nor the uninstaller touches a file:
; interactively they ask the user to close it (Retry/Cancel), silently they
; end with exit status 2. A file that cannot be written or removed is an
; error the user sees, and the uninstall entry goes only with the files.
;
; Whole or nothing: the Apps & features entry, and then the uninstaller, are
; written before any file of the program, so that a setup stopped at any
; moment leaves nothing, or a copy that Apps & features lists and its
; uninstaller removes; the next setup replaces it. A folder that cannot be
; used (a drive that is not there, a file in its place, no right to write)
; is refused before anything is written; the setup never goes elsewhere.
;
; scripts/windows.sh compiles it with makensis and these definitions:
;   VERSION       the program's version, "1.0"
;   PUBLISHER     the maker's name
;   FILES         an include file that defines FILES_INSTALL and FILES_REMOVE,
;                 the File and Delete lines for every file of the program as
;                 installed
;   ICON          the program icon (.ico)
;   LICENSE       the program's licence, shown before installing
;   HOME_URL      the maker's home page (Apps & features' "Support link")
;   HELP_URL      the program's help page
;   OUTFILE       the setup program to write
;   SIGN          (optional) the command that signs a file named %1; the
;                 uninstaller is signed when it is written, the setup at the end
;
; Command line: /S silent; /CurrentUser or /AllUsers the mode (silent without
; either: the existing install's mode, else per user); /D=C:\Folder another
; folder (last, unquoted). Silent removal: Uninstall.exe /S.
;
; Exit status: 0 done; 1 cancelled by the user; 2 the program is running, a
; file could not be written or removed, or another setup runs; 3 this Windows
; is too old; 4 the folder cannot be used; 5 an install for every user is
; there, which only an administrator can replace.

Unicode true
; 64-bit, like the program, so that the installer and its uninstaller run
; wherever the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
; Two builds of one commit give the same setup: no file dates inside it.
SetDateSave off
; Drawn sharp at every display scale, and told which Windows it knows.
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
ManifestSupportedOS all
!ifdef SIGN
    !uninstfinalize '${SIGN}' = 0
    !finalize '${SIGN}' = 0
!endif

!define PRODUCT "Velmora Free Biblical Astrology"
!define EXE "VelmoraFreeBiblicalAstrology.exe"
!define MUTEX "VelmoraFreeBiblicalAstrology"
; Held by a running setup, for every session and user: two setups at once
; could each install a copy.
!define SETUP_MUTEX "Global\VelmoraFreeBiblicalAstrology-Setup"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraFreeBiblicalAstrology"
; The lowest Windows the shipped DLLs run on: Qt's windows platform plugin
; calls GetDpiForWindow, which came with Windows 10 version 1607.
!define MIN_BUILD 14393
!define MIN_WINDOWS "Windows 10 version 1607"

; Per user unless the existing install or /AllUsers says otherwise; an
; administrator is asked to confirm elevation, anyone else is never asked
; for a password and installs for themselves.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "VelmoraFreeBiblicalAstrology"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_NOUNINSTALL
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "${FILES}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
; A file that cannot be written stops the install (Retry/Cancel), never
; leaves a mix of old and new files behind.
AllowSkipFiles off
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

Var FailedFiles
Var GivenFolder

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Waits until the program is closed: interactively the user closes it and
; chooses Retry, or Cancel, which ends this program with status 2, as does a
; running program in a silent run.
;
; A running copy owns the mutex "Local\${MUTEX}-<the user's SID>" (in this
; logon session; platform/lock/instance_lock_win.cpp makes it). It runs when
; the mutex is there and a wait for it times out; a mutex that nobody owns
; (a copy on its way out) or whose owner was killed (abandoned) is free, and
; is given back at once. A mutex that exists but may not be opened belongs
; to a copy that runs as administrator.
!macro CHECK_NOT_RUNNING UN
Function ${UN}CheckNotRunning
    Push $0
    Push $1
    Push $2
    Push $3
    ; The user's SID as text: the token's TOKEN_USER (TokenUser = 1) starts
    ; with the SID's address.
    StrCpy $3 ""
    System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r0) i .r1'
    ${If} $1 <> 0
        System::Call 'advapi32::GetTokenInformation(p r0, i 1, p 0, i 0, *i .r2)'
        System::Alloc $2
        Pop $1
        System::Call 'advapi32::GetTokenInformation(p r0, i 1, p r1, i r2, *i .r2) i .r2'
        ${If} $2 <> 0
            System::Call '*$1(p .r2)'
            System::Call 'advapi32::ConvertSidToStringSidW(p r2, *p .r2) i .r3'
            ${If} $3 <> 0
                System::Call 'kernel32::lstrcpynW(w .r3, p r2, i ${NSIS_MAX_STRLEN})'
                System::Call 'kernel32::LocalFree(p r2)'
            ${Else}
                StrCpy $3 ""
            ${EndIf}
        ${EndIf}
        System::Free $1
        System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    ; Without the SID there is no name to look for; a file of a running
    ; program that cannot be replaced or removed still stops the work.
    StrCmp $3 "" done
    retry:
    ; SYNCHRONIZE | MUTEX_MODIFY_STATE: to wait for it and give it back.
    System::Call 'kernel32::OpenMutexW(i 0x00100001, i 0, w "Local\${MUTEX}-$3") p .r0 ?e'
    Pop $1
    ${If} $0 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r0, i 0) i .r1'
        ${If} $1 = 0
        ${OrIf} $1 = 0x80
            System::Call 'kernel32::ReleaseMutex(p r0)'
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        ; WAIT_TIMEOUT: a copy owns it.
        IntCmp $1 0x102 running done done
    ${EndIf}
    ; ERROR_ACCESS_DENIED: there, made by a copy with other rights.
    IntCmp $1 5 running done done
    running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is running.$\r$\n$\r$\nClose it, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    done:
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

;Refuses, with status 4, a folder that cannot be used: $0 is what is wrong.
!macro REFUSE_FOLDER FOLDER
    MessageBox MB_OK|MB_ICONSTOP "The folder ${FOLDER} cannot be used: $0.$\r$\n$\r$\nChoose another folder." /SD IDOK
    SetErrorLevel 4
    Quit
!macroend

; The install folder must be a folder, or one that can be made, in which a
; file can be written. A folder made here only to try is removed again.
Function CheckTarget
    Push $0
    Push $1
    StrCpy $1 ""
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        ${If} ${FileExists} "$INSTDIR"
            StrCpy $0 "a file of that name is there"
            !insertmacro REFUSE_FOLDER "$INSTDIR"
        ${EndIf}
        ClearErrors
        CreateDirectory "$INSTDIR"
        ${If} ${Errors}
            StrCpy $0 "it cannot be made"
            !insertmacro REFUSE_FOLDER "$INSTDIR"
        ${EndIf}
        StrCpy $1 made
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\~VelmoraSetupCheck.tmp" w
    ${If} ${Errors}
        ${If} $1 == made
            RMDir "$INSTDIR"
        ${EndIf}
        StrCpy $0 "no file can be written in it"
        !insertmacro REFUSE_FOLDER "$INSTDIR"
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\~VelmoraSetupCheck.tmp"
    ${If} $1 == made
        RMDir "$INSTDIR"
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

; An install in the other mode (per user when this setup installs for
; everyone, and the reverse) is replaced: asked first, silently at once. Its
; own uninstaller removes it, with its shortcut and entry; the user's
; settings stay. An install for everyone is replaced only by an
; administrator.
Function ReplaceOtherCopy
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $1 "you alone"
        StrCpy $2 "every user of this computer"
    ${Else}
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $1 "every user of this computer"
        StrCpy $2 "you alone"
    ${EndIf}
    ${If} $0 == ""
        Return
    ${EndIf}
    ${If} $MultiUser.InstallMode != "AllUsers"
        UserInfo::GetAccountType
        Pop $3
        ${If} $3 != "Admin"
            MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is installed for every user of this computer, in $0. \
                Only an administrator can replace it." /SD IDOK
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION "${PRODUCT} is installed for $1, in $0.$\r$\n$\r$\n\
        Replace it with this install for $2? Your settings stay." /SD IDYES IDYES replace
    SetErrorLevel 1
    Quit
    replace:
    ${If} ${FileExists} "$0\Uninstall.exe"
        ClearErrors
        ExecWait '"$0\Uninstall.exe" /S _?=$0' $3
        ${If} ${Errors}
        ${OrIf} $3 <> 0
            MessageBox MB_OK|MB_ICONSTOP "The ${PRODUCT} installed for $1 could not be removed." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        Delete "$0\Uninstall.exe"
        RMDir "$0"
    ${Else}
        ; An entry whose uninstaller is gone: only the entry is left to go.
        ${If} $MultiUser.InstallMode == "AllUsers"
            DeleteRegKey HKCU "${UNINSTALL_KEY}"
        ${Else}
            DeleteRegKey HKLM "${UNINSTALL_KEY}"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The Finish page's Run: through the desktop's shell, so that the program
; runs as the user who is logged on, never with the rights this setup was
; given, and keeps its settings in that user's registry.
Function RunAsTheUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

Function .onInit
    SetRegView 64
    ${IfNot} ${AtLeastWin10}
    ${OrIfNot} ${AtLeastBuild} ${MIN_BUILD}
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} needs ${MIN_WINDOWS} or later." /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
    ; One setup at a time.
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0 ?e'
    Pop $1
    ${If} $1 = 183
        MessageBox MB_OK|MB_ICONSTOP "Another setup of ${PRODUCT} is running. Let it finish, then try again." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ; /D= sets the folder before this runs; the mode's default must not
    ; take its place. A folder that NSIS cannot take (a drive that is not
    ; there, a path that is not whole) it drops without a word, leaving
    ; $INSTDIR empty: that is refused, never replaced by another folder.
    StrCpy $GivenFolder $INSTDIR
    ${If} $GivenFolder == ""
        System::Call 'kernel32::GetCommandLineW() w .r0'
        ClearErrors
        ${GetOptions} $0 "/D=" $1
        ${IfNot} ${Errors}
            StrCpy $0 "it is not a whole path on a drive that is there"
            !insertmacro REFUSE_FOLDER "$1"
        ${EndIf}
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    ${If} $GivenFolder != ""
        StrCpy $INSTDIR $GivenFolder
    ${EndIf}
    Call CheckNotRunning
FunctionEnd

; The uninstaller works in the mode of the install it belongs to: the one
; whose entry names its folder.
Function un.onInit
    SetRegView 64
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_OK|MB_ICONSTOP \
                "${PRODUCT} was installed for every user of this computer: only an administrator can remove it." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    Call un.CheckNotRunning
FunctionEnd

Section "Install"
    Call CheckNotRunning
    Call CheckTarget
    Call ReplaceOtherCopy
    ; An earlier install in this folder is removed first by its own
    ; uninstaller, so that files the new version no longer ships go too. One
    ; that a stopped setup left unfinished may have an uninstaller that does
    ; not run: its files are written over.
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        ClearErrors
        ExecWait '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR' $0
        ${If} ${Errors}
        ${OrIf} $0 <> 0
            ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "DisplayName"
            ReadRegStr $2 SHCTX "${UNINSTALL_KEY}" "EstimatedSize"
            ${If} $1 != ""
            ${AndIf} $2 != ""
                MessageBox MB_OK|MB_ICONSTOP "The installed ${PRODUCT} could not be removed to make way for this version." /SD IDOK
                SetErrorLevel 2
                Quit
            ${EndIf}
        ${EndIf}
        Delete "$INSTDIR\Uninstall.exe"
    ${EndIf}

    ; The entry first, its name last (Apps & features lists an entry by its
    ; name), then the uninstaller it names: from here on a stopped setup
    ; leaves a copy the user can see and remove. EstimatedSize, written last
    ; of all, says the install is whole.
    SetOutPath "$INSTDIR"
    DeleteRegValue SHCTX "${UNINSTALL_KEY}" "EstimatedSize"
    ClearErrors
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_URL}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_URL}"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ${If} ${Errors}
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
        Delete "$INSTDIR\Uninstall.exe"
        RMDir "$INSTDIR"
        MessageBox MB_OK|MB_ICONSTOP "The Apps & features entry or the uninstaller could not be written." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}

    !insertmacro FILES_INSTALL
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" \
        "Find your sun sign and its Biblical reading"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    ; File by file, never the whole folder: /D= may have named a folder that
    ; holds other files too. FILES_REMOVE adds every file it could not
    ; remove to $FailedFiles.
    StrCpy $FailedFiles ""
    !insertmacro FILES_REMOVE
    ${If} $FailedFiles != ""
        MessageBox MB_OK|MB_ICONSTOP "These files could not be removed:$FailedFiles" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
