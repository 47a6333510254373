# Installation as an administrator expects it on Linux. The program finds
# pilote.ini and langues/ beside its executable, so the program's folder is a
# complete installation of its own; a launcher on the PATH, the menu entry, the
# icons, the AppStream metadata and the manual page go to the shared folders.
include(GNUInstallDirs)

set(PILOTE_DOSSIER_INSTALLATION "/opt/novalector2000" CACHE STRING
    "Program folder: absolute, or relative to CMAKE_INSTALL_PREFIX")
set(PILOTE_LANCEUR novalector2000-admin)

# Install-time path of the program folder, as cmake_install.cmake sees it.
if(IS_ABSOLUTE "${PILOTE_DOSSIER_INSTALLATION}")
  set(_pilote_dossier_code "${PILOTE_DOSSIER_INSTALLATION}")
else()
  set(_pilote_dossier_code "\${CMAKE_INSTALL_PREFIX}/${PILOTE_DOSSIER_INSTALLATION}")
endif()

install(TARGETS pilote RUNTIME DESTINATION "${PILOTE_DOSSIER_INSTALLATION}")

# The database templates, the flags and the rest of the default installation
# are the program's own.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/installation/ DESTINATION "${PILOTE_DOSSIER_INSTALLATION}"
        PATTERN "pilote.ini" EXCLUDE PATTERN "RES2000.*" EXCLUDE)

# The settings and the texts are the administrator's, edited by the tool: a
# reinstallation over an existing installation keeps them.
file(GLOB _pilote_textes CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/installation ${PROJECT_SOURCE_DIR}/installation/langues/RES2000.*)
set(PILOTE_FICHIERS_ADMINISTRATEUR pilote.ini ${_pilote_textes})
foreach(_f IN LISTS PILOTE_FICHIERS_ADMINISTRATEUR)
  get_filename_component(_sous ${_f} DIRECTORY)
  set(_dest "${_pilote_dossier_code}")
  if(_sous)
    string(APPEND _dest "/${_sous}")
  endif()
  install(CODE "
    get_filename_component(_nom \"${_f}\" NAME)
    if(EXISTS \"\$ENV{DESTDIR}${_dest}/\${_nom}\")
      message(STATUS \"Kept: \$ENV{DESTDIR}${_dest}/\${_nom}\")
    else()
      file(INSTALL DESTINATION \"${_dest}\" TYPE FILE FILES \"${PROJECT_SOURCE_DIR}/installation/${_f}\")
    endif()")
endforeach()

# The launcher is a symbolic link: the program resolves it and still finds its
# own folder. Relative when both lie under the prefix, so a staged or relocated
# installation keeps working.
if(IS_ABSOLUTE "${PILOTE_DOSSIER_INSTALLATION}")
  set(_cible "${PILOTE_DOSSIER_INSTALLATION}/pilote")
else()
  file(RELATIVE_PATH _cible "/p/${CMAKE_INSTALL_BINDIR}" "/p/${PILOTE_DOSSIER_INSTALLATION}/pilote")
endif()
set(_lanceur "${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/paquet")
file(REMOVE "${_lanceur}")
file(CREATE_LINK "${_cible}" "${_lanceur}" SYMBOLIC)
install(PROGRAMS "${_lanceur}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES ${PROJECT_SOURCE_DIR}/paquet/${PILOTE_LANCEUR}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/paquet/icons/hicolor DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES ${PROJECT_SOURCE_DIR}/paquet/com.novalector2000.admin.metainfo.xml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The manual page names the real program folder; compressed as Debian wants it.
if(IS_ABSOLUTE "${PILOTE_DOSSIER_INSTALLATION}")
  set(DOSSIER "${PILOTE_DOSSIER_INSTALLATION}")
else()
  set(DOSSIER "${CMAKE_INSTALL_PREFIX}/${PILOTE_DOSSIER_INSTALLATION}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/paquet/${PILOTE_LANCEUR}.1 ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1 @ONLY)
find_program(PILOTE_GZIP gzip)
if(PILOTE_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1.gz
    COMMAND ${PILOTE_GZIP} -9nkf ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1
    DEPENDS ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1)
  add_custom_target(pilote_manuel ALL DEPENDS ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1.gz DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
else()
  install(FILES ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}.1 DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/paquet/debian/copyright DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${PILOTE_LANCEUR}")
