# The Debian package of the installation laid out by cmake/installation.cmake:
#   cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-package --target package
# scripts/check-package builds it and checks what it holds.
set(PILOTE_MAINTENEUR "NOVALECTOR 2000 <maintainers@novalector2000.invalid>" CACHE STRING
    "Maintainer written into the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
foreach(_v PROGRAMME LIVREE)
  if(IS_ABSOLUTE "${PILOTE_DOSSIER_${_v}}")
    set(PILOTE_${_v}_PAQUET "${PILOTE_DOSSIER_${_v}}")
  else()
    set(PILOTE_${_v}_PAQUET "${CPACK_PACKAGING_INSTALL_PREFIX}/${PILOTE_DOSSIER_${_v}}")
  endif()
endforeach()
set(PILOTE_PARTAGE_PAQUET "${PILOTE_DOSSIER_PARTAGE}")
# Where the package kept the shared installation, program included, up to 1.0.0-1.
set(PILOTE_ANCIEN_DOSSIER /opt/novalector2000)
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
The shared installation lives in ${PILOTE_PARTAGE_PAQUET}, edited by the
members of the group novalector2000; the program in ${PILOTE_PROGRAMME_PAQUET}.
The command is novalector2000-admin.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PILOTE_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 2)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries and the rest come from what the executable links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations give the dialogs' standard buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hicolor-icon-theme")

# The shared installation is not the package's: its postinst makes it from
# the shipped defaults, with the group's rights. Staged with DESTDIR so that
# absolute folders land in the package and never on the building machine.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

# The administrators of the product edit the shared installation as members
# of this group (paquet/debian/postinst.in).
set(PILOTE_GROUPE novalector2000 CACHE STRING "System group of the installation's administrators")
# Root's own record of what was shipped, out of the group's reach.
set(PILOTE_ETAT_PAQUET /var/lib/${PILOTE_LANCEUR})
foreach(_s postinst postrm)
  configure_file(${PROJECT_SOURCE_DIR}/paquet/debian/${_s}.in ${PROJECT_BINARY_DIR}/paquet/debian/${_s} @ONLY)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/paquet/debian/postinst ${PROJECT_BINARY_DIR}/paquet/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

include(CPack)
