# The Debian package of the installation laid out by cmake/installation.cmake:
#   cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-package --target package
# scripts/check-package builds it and checks what it holds.
set(PILOTE_MAINTENEUR "NOVALECTOR 2000 <maintainers@novalector2000.invalid>" CACHE STRING
    "Maintainer written into the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(IS_ABSOLUTE "${PILOTE_DOSSIER_INSTALLATION}")
  set(PILOTE_DOSSIER_PAQUET "${PILOTE_DOSSIER_INSTALLATION}")
else()
  set(PILOTE_DOSSIER_PAQUET "${CPACK_PACKAGING_INSTALL_PREFIX}/${PILOTE_DOSSIER_INSTALLATION}")
endif()
set(CPACK_PACKAGE_NAME ${PILOTE_LANCEUR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "NOVALECTOR 2000")
set(CPACK_PACKAGE_CONTACT "${PILOTE_MAINTENEUR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool of a NOVALECTOR 2000 installation")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The administrator's tool of the NOVALECTOR 2000 document product: one tabbed
window shows every setting of the installation (editor options, print layouts
and fonts, folders, web help and update program, link-generator word lists, a
tool bar of external programs, the interface languages and their texts) and
stores them in the shared settings file pilote.ini.
.
The installation lives in ${PILOTE_DOSSIER_PAQUET}; the command is
novalector2000-admin.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PILOTE_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries and the rest come from what the executable links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations give the dialogs' standard buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hicolor-icon-theme")

# The program folder sits outside the prefix (/opt): stage with DESTDIR so it
# lands in the package and never on the building machine.
# Staging with DESTDIR installs under this prefix, not CMAKE_INSTALL_PREFIX.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

# The settings and texts the tool edits are conffiles: an upgrade keeps the
# administrator's version (dpkg asks when both changed), a removal keeps them,
# a purge removes them.
set(_conffiles "")
foreach(_f IN LISTS PILOTE_FICHIERS_ADMINISTRATEUR)
  string(APPEND _conffiles "${PILOTE_DOSSIER_PAQUET}/${_f}\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/paquet/debian/conffiles "${_conffiles}")
configure_file(${PROJECT_SOURCE_DIR}/paquet/debian/postrm.in ${PROJECT_BINARY_DIR}/paquet/debian/postrm @ONLY)
# The administrators of the product edit the shared installation as members
# of this group (paquet/debian/postinst.in).
set(PILOTE_GROUPE novalector2000 CACHE STRING "System group of the installation's administrators")
configure_file(${PROJECT_SOURCE_DIR}/paquet/debian/postinst.in ${PROJECT_BINARY_DIR}/paquet/debian/postinst @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/paquet/debian/conffiles ${PROJECT_SOURCE_DIR}/paquet/debian/preinst
    ${PROJECT_BINARY_DIR}/paquet/debian/postinst ${PROJECT_BINARY_DIR}/paquet/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# /opt itself stays the base system's (cmake/sansopt.cmake says why).
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
if(PILOTE_DOSSIER_PAQUET MATCHES "^/opt/")
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/sansopt.cmake)
endif()

include(CPack)
