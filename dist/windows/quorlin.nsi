; The Windows installer: makensis -DVERSION=x.y.z -DSTAGE=<folder> -DOUTFILE=<setup.exe>
; quorlin.nsi, as scripts/windows-package.sh runs it. STAGE holds the icon and two builds,
; each with quorlin.exe, quorlin-launcher.exe and the licence texts: "modern" (Qt 6, 64-bit,
; one program file) and "compatible" (Qt 5.15, 32-bit, Qt's DLLs beside the program).
;
; One installer for every Windows from 7 SP1 on: a 32-bit installer starts on all of them,
; and installs the 64-bit build where 64-bit Windows 10 or later runs, the compatible one
; elsewhere.
Unicode true
Target x86-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "x64.nsh"

!define REGKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorlin"

Name "$(AppName)"
OutFile "${OUTFILE}"
BrandingText "Quorlin ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quorlin"
VIAddVersionKey /LANG=0 "FileDescription" "Quorlin ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "The Quorlin developers, MIT licence"

!define MUI_ICON "${STAGE}\quorlin.ico"
!define MUI_UNICON "${STAGE}\quorlin.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one shown where Windows speaks neither.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; The names the program has on the Linux desktop's menu.
LangString AppName ${LANG_SIMPCHINESE} "Quorlin 课堂点名"
LangString AppName ${LANG_ENGLISH} "Quorlin"
LangString ProgramSection ${LANG_SIMPCHINESE} "Quorlin 程序和开始菜单快捷方式"
LangString ProgramSection ${LANG_ENGLISH} "Quorlin and its Start menu shortcut"
LangString DesktopSection ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"

; Qt 6 needs 64-bit Windows 10 or later. A 64-bit program goes into the 64-bit Program Files
; with its uninstall entry in the registry's 64-bit view, where Settings looks for it; the
; compatible, 32-bit one where Windows keeps 32-bit programs, Program Files (x86) on 64-bit
; Windows 7.
Var Modern

Function .onInit
  ${If} ${RunningX64}
  ${AndIf} ${AtLeastWin10}
    StrCpy $Modern 1
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\Quorlin"
  ${Else}
    StrCpy $Modern 0
    SetRegView 32
    StrCpy $INSTDIR "$PROGRAMFILES32\Quorlin"
  ${EndIf}
FunctionEnd

; Where the install wrote its entry: Windows may have been upgraded since.
Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKLM "${REGKEY}" "InstallLocation"
  ${If} $0 == ""
    SetRegView 32
  ${EndIf}
FunctionEnd

Section "!$(ProgramSection)" SecProgram
  SectionIn RO
  ; Shortcuts for every user of the computer: each one's list goes in their own Documents.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  ${If} $Modern == 1
    File /r "${STAGE}\modern\*.*"
  ${Else}
    File /r "${STAGE}\compatible\*.*"
  ${EndIf}
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The launcher starts quorlin.exe in the user's Documents\Quorlin, made on first use.
  CreateShortCut "$SMPROGRAMS\$(AppName).lnk" "$INSTDIR\quorlin-launcher.exe" "" \
    "$INSTDIR\quorlin.exe" 0
  WriteRegStr HKLM "${REGKEY}" "ShortcutName" "$(AppName)"
  WriteRegStr HKLM "${REGKEY}" "DisplayName" "$(AppName)"
  WriteRegStr HKLM "${REGKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${REGKEY}" "Publisher" "The Quorlin developers"
  WriteRegStr HKLM "${REGKEY}" "DisplayIcon" "$INSTDIR\quorlin.exe"
  WriteRegStr HKLM "${REGKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${REGKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${REGKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${REGKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${REGKEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${REGKEY}" "EstimatedSize" 25000
SectionEnd

Section "$(DesktopSection)" SecDesktop
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\$(AppName).lnk" "$INSTDIR\quorlin-launcher.exe" "" \
    "$INSTDIR\quorlin.exe" 0
SectionEnd

; Everything the installer put there, under the names it used, and nothing of the users' lists.
Section "Uninstall"
  SetShellVarContext all
  ReadRegStr $0 HKLM "${REGKEY}" "ShortcutName"
  ${If} $0 != ""
    Delete "$SMPROGRAMS\$0.lnk"
    Delete "$DESKTOP\$0.lnk"
  ${EndIf}
  Delete "$INSTDIR\quorlin.exe"
  Delete "$INSTDIR\quorlin-launcher.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  ; The compatible build's Qt and runtime.
  Delete "$INSTDIR\Qt5*.dll"
  Delete "$INSTDIR\libgcc_s_dw2-1.dll"
  Delete "$INSTDIR\libstdc++-6.dll"
  Delete "$INSTDIR\libwinpthread-1.dll"
  Delete "$INSTDIR\platforms\qwindows.dll"
  RMDir "$INSTDIR\platforms"
  Delete "$INSTDIR\styles\qwindowsvistastyle.dll"
  RMDir "$INSTDIR\styles"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${REGKEY}"
SectionEnd
