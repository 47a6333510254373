# Installation as an administrator expects it on Linux, program apart from
# data: the executable and its help pages in a program folder, the shipped
# default installation in a folder of its own, both only root's; the shared
# installation the administrators edit (pilote.ini, langues/, the database
# templates) in a third folder, which the launcher on the PATH names to the
# program. A build folder stays a complete installation of its own (the
# program finds pilote.ini and langues/ beside its executable when no
# installation is named). The menu entry, the icons, the AppStream metadata and
# the manual page go to the shared folders.
include(GNUInstallDirs)

set(PILOTE_DOSSIER_PROGRAMME "lib/novalector2000" CACHE STRING
    "Program folder: absolute, or relative to CMAKE_INSTALL_PREFIX")
set(PILOTE_DOSSIER_LIVREE "${CMAKE_INSTALL_DATADIR}/novalector2000" CACHE STRING
    "Shipped default installation: absolute, or relative to CMAKE_INSTALL_PREFIX")
set(PILOTE_DOSSIER_PARTAGE "/var/lib/novalector2000" CACHE STRING
    "Shared installation the administrators edit (absolute)")
set(PILOTE_LANCEUR novalector2000-admin)

# Install-time path of a folder, as cmake_install.cmake sees it.
function(pilote_chemin_installe variable dossier)
  if(IS_ABSOLUTE "${dossier}")
    set(${variable} "${dossier}" PARENT_SCOPE)
  else()
    set(${variable} "\${CMAKE_INSTALL_PREFIX}/${dossier}" PARENT_SCOPE)
  endif()
endfunction()

install(TARGETS pilote RUNTIME DESTINATION "${PILOTE_DOSSIER_PROGRAMME}")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/installation/aide DESTINATION "${PILOTE_DOSSIER_PROGRAMME}")
# Everything else the default installation holds, as shipped.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/installation/ DESTINATION "${PILOTE_DOSSIER_LIVREE}" PATTERN "aide" EXCLUDE)

# By hand (not the package, whose postinst does it with the group's rights):
# the shared installation gets the shipped files it lacks, and keeps those an
# administrator changed.
file(GLOB_RECURSE _pilote_livres RELATIVE ${PROJECT_SOURCE_DIR}/installation ${PROJECT_SOURCE_DIR}/installation/*)
list(FILTER _pilote_livres EXCLUDE REGEX "^aide/")
foreach(_f IN LISTS _pilote_livres)
  install(CODE "
    if(NOT EXISTS \"\$ENV{DESTDIR}${PILOTE_DOSSIER_PARTAGE}/${_f}\")
      get_filename_component(_dest \"${PILOTE_DOSSIER_PARTAGE}/${_f}\" DIRECTORY)
      file(INSTALL DESTINATION \"\${_dest}\" TYPE FILE FILES \"${PROJECT_SOURCE_DIR}/installation/${_f}\")
    else()
      message(STATUS \"Kept: \$ENV{DESTDIR}${PILOTE_DOSSIER_PARTAGE}/${_f}\")
    endif()" COMPONENT partage)
endforeach()

# The launcher names the shared installation. It finds the program from its
# own place when both lie under the prefix, so a staged or relocated
# installation keeps working.
if(IS_ABSOLUTE "${PILOTE_DOSSIER_PROGRAMME}")
  set(PROGRAMME "${PILOTE_DOSSIER_PROGRAMME}/pilote")
else()
  file(RELATIVE_PATH _relatif "/p/${CMAKE_INSTALL_BINDIR}" "/p/${PILOTE_DOSSIER_PROGRAMME}/pilote")
  set(PROGRAMME "\$(dirname \"\$(readlink -f \"\$0\")\")/${_relatif}")
endif()
set(PARTAGE "${PILOTE_DOSSIER_PARTAGE}")
configure_file(${PROJECT_SOURCE_DIR}/paquet/${PILOTE_LANCEUR}.in ${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR} @ONLY)
install(PROGRAMS "${PROJECT_BINARY_DIR}/paquet/${PILOTE_LANCEUR}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES ${PROJECT_SOURCE_DIR}/paquet/${PILOTE_LANCEUR}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/paquet/icons/hicolor DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES ${PROJECT_SOURCE_DIR}/paquet/com.novalector2000.admin.metainfo.xml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The manual page names the real folders; compressed as Debian wants it.
foreach(_v PROGRAMME LIVREE)
  if(IS_ABSOLUTE "${PILOTE_DOSSIER_${_v}}")
    set(DOSSIER${_v} "${PILOTE_DOSSIER_${_v}}")
  else()
    set(DOSSIER${_v} "${CMAKE_INSTALL_PREFIX}/${PILOTE_DOSSIER_${_v}}")
  endif()
endforeach()
set(DOSSIER "${PILOTE_DOSSIER_PARTAGE}")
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
