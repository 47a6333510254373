; Windows installer of the administrator's tool, made by scripts/package-windows:
;   makensis -DVERSION=… -DSORTIE=… -DFICHIERS=<generated .nsh> -DICONE=<.ico> novalector2000-admin.nsi
; The program's files go under Program Files and are replaced by each
; installation. pilote.ini and langues/ are the administrator's: copied only
; where absent, never over an edited file, and left by the uninstaller, as the
; Debian package treats its configuration files.
; A 64-bit installer, as the program: it runs where the program runs (and
; under a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\novalector2000-admin"
!define MENU "NOVALECTOR 2000"
!define RACCOURCI "NOVALECTOR 2000 Administration"

Name "NOVALECTOR 2000 Administration ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\NOVALECTOR2000"
; A later installation goes where the first one went.
InstallDirRegKey HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin
ManifestSupportedOS all
BrandingText "NOVALECTOR 2000"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "NOVALECTOR 2000 Administration"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "NOVALECTOR 2000 Administration"
VIAddVersionKey /LANG=1036 "LegalCopyright" "NOVALECTOR 2000"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pilote.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"

!include "${FICHIERS}"

Section "NOVALECTOR 2000 Administration"
  SetShellVarContext all
  SetOverwrite on
  !insertmacro programme_installer
  SetOverwrite off
  !insertmacro administrateur_installer
  SetOverwrite on
  SetOutPath "$INSTDIR"
  File "/oname=pilote.ico" "${ICONE}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  CreateDirectory "$SMPROGRAMS\${MENU}"
  CreateShortcut "$SMPROGRAMS\${MENU}\${RACCOURCI}.lnk" "$INSTDIR\pilote.exe" "" "$INSTDIR\pilote.ico"

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "NOVALECTOR 2000 Administration"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "NOVALECTOR 2000"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\pilote.ico"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" ${TAILLEKO}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro programme_supprimer
  Delete "$INSTDIR\pilote.ico"
  Delete "$INSTDIR\desinstaller.exe"
  Delete "$SMPROGRAMS\${MENU}\${RACCOURCI}.lnk"
  RMDir "$SMPROGRAMS\${MENU}"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
  ; Still there, with the folder: pilote.ini, langues/ and the backups the tool made.
  RMDir "$INSTDIR"
SectionEnd
