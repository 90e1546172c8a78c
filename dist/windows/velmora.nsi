; The Windows installer: Velmora into Program Files, a Start-menu folder and
; an uninstaller that is listed among the installed programs. Written by
; scripts/package windows, which passes:
;   VERSION   the program's version
;   STAGE     the folder with the release's files (what the zip holds)
;   FILES     an include file, made from STAGE, with the macros
;             InstallFiles and RemoveFiles
;   OUTFILE   the installer to write
;   WITH_GUI  defined when velmora.exe is part of the release
;
; The uninstaller removes only what was installed: the user's settings and
; pictures live in %APPDATA%\Velmora (Program Files cannot be written by the
; program) and stay, and so does anything the user put in the program's
; folder, which then keeps the folder too.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

Name "Velmora ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velmora"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Velmora"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; For every user, as the program is installed for every user.
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Velmora"
!ifdef WITH_GUI
  CreateShortcut "$SMPROGRAMS\Velmora\Velmora.lnk" "$INSTDIR\velmora.exe"
!endif
  CreateShortcut "$SMPROGRAMS\Velmora\Velmora read-me.lnk" "$INSTDIR\README.txt"
  CreateShortcut "$SMPROGRAMS\Velmora\Uninstall Velmora.lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Velmora developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Velmora\Velmora.lnk"
  Delete "$SMPROGRAMS\Velmora\Velmora read-me.lnk"
  Delete "$SMPROGRAMS\Velmora\Uninstall Velmora.lnk"
  RMDir "$SMPROGRAMS\Velmora"

  !insertmacro RemoveFiles
  Delete "$INSTDIR\Uninstall.exe"
  ; Not /r: a folder that still holds something of the user's stays.
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
