# Refuses a source of src/ that includes from a folder its library may not use:
#   cmake -DRACINE=<src folder> -P frontieres.cmake
# The core knows no subsystem and no widget; the subsystems (settings dialogs,
# tool bar, languages) know the core and the shared libraries, never each
# other; they meet only in the main window. A form or resource file names
# nothing outside its own folder.
cmake_policy(VERSION 3.21)
get_filename_component(RACINE "${RACINE}" ABSOLUTE)
if(NOT RACINE)
  message(FATAL_ERROR "frontieres.cmake: RACINE (the src folder) is not set")
endif()

set(permis_core core)
set(permis_pictures core pictures)
set(permis_widgets core widgets)
set(permis_settingsdialogs core widgets pictures settingsdialogs)
set(permis_toolbar core widgets pictures toolbar)
set(permis_languages core widgets pictures languages)
set(permis_mainwindow core widgets pictures settingsdialogs toolbar languages mainwindow)
# Qt modules a folder may not include from, whatever the include path says.
set(interdits_qt_core QtWidgets QtPrintSupport)

file(GLOB dossiers LIST_DIRECTORIES true RELATIVE ${RACINE} ${RACINE}/*)
set(connus core pictures widgets settingsdialogs toolbar languages mainwindow)
set(fautes "")
foreach(dossier IN LISTS dossiers)
  if(NOT IS_DIRECTORY ${RACINE}/${dossier})
    continue()
  endif()
  if(NOT dossier IN_LIST connus)
    list(APPEND fautes "src/${dossier}: a folder no rule names (add it to cmake/frontieres.cmake)")
    continue()
  endif()
  file(GLOB_RECURSE sources ${RACINE}/${dossier}/*.cpp ${RACINE}/${dossier}/*.h
                            ${RACINE}/${dossier}/*.ui ${RACINE}/${dossier}/*.qrc)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH nom ${RACINE} ${source})
    file(STRINGS ${source} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]|location=\"|resource=\"|<file[ >]")
    foreach(ligne IN LISTS lignes)
      if(ligne MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
        set(vise ${CMAKE_MATCH_1})
        if(vise IN_LIST connus AND NOT vise IN_LIST permis_${dossier})
          list(APPEND fautes "src/${nom}: ${dossier} may not include from ${vise}/: ${ligne}")
        endif()
      elseif(ligne MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Qt[A-Za-z]+)/")
        if(CMAKE_MATCH_1 IN_LIST interdits_qt_${dossier})
          list(APPEND fautes "src/${nom}: ${dossier} may not include from ${CMAKE_MATCH_1}: ${ligne}")
        endif()
      elseif(ligne MATCHES "(location|resource)=\"\\.\\./|<file[^>]*>\\.\\./")
        list(APPEND fautes "src/${nom}: names a file of another folder: ${ligne}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes across the libraries' boundaries:\n  ${texte}")
endif()
