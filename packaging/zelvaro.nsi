; Zelvaro's per-user installer. makensis gets VERSION, EXE (the program to
; ship), WEB (the maker's address) and OUTFILE with -D.
Unicode true
SetCompressor /SOLID lzma
ManifestDPIAware true
; Per user: no elevation, and the settings file beside the program stays
; writable.
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The running program holds this mutex for its whole life.
!define INSTANCE_MUTEX "Local\Zelvaro-single-instance"
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5
; Exit code of a silent run that found Zelvaro running.
!define EXIT_RUNNING 2

Name "Zelvaro"
; "1" or "0" when /AUTOSTART= was given, else empty.
Var AutostartOption
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zelvaro"
; An upgrade goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Zelvaro ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Zelvaro"
VIAddVersionKey /LANG=1033 "CompanyName" "Zelvaro"
VIAddVersionKey /LANG=1033 "FileDescription" "Zelvaro setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${WEB}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\zelvaro.exe"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Leaves 1 in $R9 when Zelvaro runs in this session. A mutex we may not open
; exists all the same.
!macro FIND_RUNNING
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE_MUTEX}") p.R8 ?e'
  Pop $R7
  StrCpy $R9 0
  ${If} $R8 P<> 0
    System::Call 'kernel32::CloseHandle(p R8)'
    StrCpy $R9 1
  ${ElseIf} $R7 = ${ERROR_ACCESS_DENIED}
    StrCpy $R9 1
  ${EndIf}
!macroend

; Interactively the user may quit Zelvaro and retry; silently, or on Cancel,
; the run ends with EXIT_RUNNING before anything is written.
!macro REFUSE_WHILE_RUNNING
  ${Do}
    !insertmacro FIND_RUNNING
    ${If} $R9 = 0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Zelvaro is running. Quit it first: restore its window from the notification area and close it, then click Retry." IDRETRY`
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
  ${Loop}
!macroend

Section "Zelvaro" SecProgram
  SectionIn RO
  ; Zelvaro may have been started while the pages were shown.
  !insertmacro REFUSE_WHILE_RUNNING
  SetOutPath "$INSTDIR"
  ; zelvaro.ini is never part of the files, so an upgrade keeps it.
  File "/oname=zelvaro.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zelvaro.lnk" "$INSTDIR\zelvaro.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zelvaro"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zelvaro"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvaro.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; People who click by dwelling cannot easily start the program by hand.
Section /o "Start when I sign in" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Zelvaro" '"$INSTDIR\zelvaro.exe"'
SectionEnd

; An unticked box or /AUTOSTART=0 takes an earlier choice back; a silent
; run without /AUTOSTART leaves it as it was, so an unattended upgrade keeps it.
Section "-autostart off"
  ${IfNot} ${SectionIsSelected} ${SecAutostart}
    ${If} $AutostartOption == 0
    ${OrIfNot} ${Silent}
      DeleteRegValue HKCU "${RUN_KEY}" "Zelvaro"
    ${EndIf}
  ${EndIf}
SectionEnd

Function .onInit
  !insertmacro REFUSE_WHILE_RUNNING
  ; The box starts as the last install left it; /AUTOSTART=1 or =0 decides.
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "Zelvaro"
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AUTOSTART=" $2
  ${IfNot} ${Errors}
    ${If} $2 == 1
      StrCpy $AutostartOption 1
      !insertmacro SelectSection ${SecAutostart}
    ${Else}
      StrCpy $AutostartOption 0
      !insertmacro UnselectSection ${SecAutostart}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro REFUSE_WHILE_RUNNING
FunctionEnd

Section "Uninstall"
  DeleteRegValue HKCU "${RUN_KEY}" "Zelvaro"
  Delete "$SMPROGRAMS\Zelvaro.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The settings go only when the user says so; a silent uninstall keeps them.
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Remove your Zelvaro settings (zelvaro.ini) as well?" IDNO keep_settings
    Delete "$INSTDIR\zelvaro.ini"
    Delete "$TEMP\zelvaro-cache.ini"
  keep_settings:
  ${EndIf}
  Delete "$INSTDIR\zelvaro.exe"
  ; Last, so that its absence tells that the uninstall is done. This runs
  ; from a copy in the temporary folder, and the process started from
  ; uninstall.exe may hold that file for a moment after starting the copy.
  ${For} $0 1 50
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  RMDir "$INSTDIR"
SectionEnd
