; Installer of Tinkora Offline: per user without administrator rights, silent with /S. With
; /ALLUSERS, run elevated, it installs for every account of the computer into Program Files and,
; given a kit folder tinkora-kit beside it, installs the shared dependency set from it.
; makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DFILES=files.nsh -DICON=tinkora-offline.ico -DOUTFILE=... installer.nsi
; 64-bit like the program it carries (and Wine here has no 32-bit side).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include ${FILES}

!define NAME "Tinkora Offline"
!define EXE "tinkora-offline.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tinkora-offline"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) The Tinkora Offline developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var AllUsers

Function .onInit
  SetShellVarContext current
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $R2
    ${If} $R2 != "Admin"
      MessageBox MB_ICONSTOP "Installing Tinkora Offline for every account needs an administrator: run the installer as administrator." /SD IDOK
      SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    ; Compared while $LOCALAPPDATA is still the user's; /D= keeps the folder it named.
    ${If} $INSTDIR == "$LOCALAPPDATA\Programs\${NAME}"
      StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
    ${EndIf}
    SetShellVarContext all
  ${EndIf}
FunctionEnd

; The uninstaller of an installation for everyone is the one the machine's entry names.
Function un.onInit
  SetShellVarContext current
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_SIZE_KB}

  ; A failed set leaves the launcher installed: the error level tells the deployment tool.
  ${If} $AllUsers == 1
  ${AndIf} ${FileExists} "$EXEDIR\tinkora-kit\*.*"
    DetailPrint "Installing Tinkora for every account from $EXEDIR\tinkora-kit"
    ExecWait '"$INSTDIR\${EXE}" --install-for-everyone --source "$EXEDIR\tinkora-kit"' $0
    ${If} $0 != 0
      MessageBox MB_ICONEXCLAMATION "Tinkora could not be installed for every account from the kit (exit code $0). Run tinkora-offline --install-for-everyone as administrator to see why." /SD IDOK
      SetErrorLevel 1
    ${EndIf}
  ${EndIf}
SectionEnd

; The installed files are removed one by one, never the folder as a whole: /D= may have named a
; folder that holds other things too. The launcher's own data (%APPDATA%\tinkora) stays, and so
; does the shared set (%ProgramData%\Tinkora Offline): no student's projects live there, but
; removing it is the administrator's decision.
Section "Uninstall"
  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
