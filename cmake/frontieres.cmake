# Refuses a source of src/ that includes from a folder its library may not use:
#   cmake -DRACINE=<src folder> -P frontieres.cmake
# The rules are the table of cmake/frontieres.txt, which also makes the link
# lines: the core knows no subsystem and no widget; the subsystems (settings
# dialogs, tool bar, languages) know the core and the shared libraries, never
# each other; they meet only in the main window. A header includes only from
# what its library passes on to its users. A form or resource file names
# nothing outside its own folder.
cmake_policy(VERSION 3.21)
get_filename_component(RACINE "${RACINE}" ABSOLUTE)
if(NOT RACINE)
  message(FATAL_ERROR "frontieres.cmake: RACINE (the src folder) is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/lirefrontieres.cmake)

file(GLOB dossiers LIST_DIRECTORIES true RELATIVE ${RACINE} ${RACINE}/*)
set(fautes "")
foreach(dossier IN LISTS dossiers)
  if(NOT IS_DIRECTORY ${RACINE}/${dossier})
    continue()
  endif()
  if(NOT dossier IN_LIST PILOTE_DOSSIERS)
    list(APPEND fautes "src/${dossier}: a folder no rule names (add its row to cmake/frontieres.txt)")
    continue()
  endif()
  file(GLOB_RECURSE sources ${RACINE}/${dossier}/*.cpp ${RACINE}/${dossier}/*.h ${RACINE}/${dossier}/*.inc
                            ${RACINE}/${dossier}/*.ui ${RACINE}/${dossier}/*.qrc)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH nom ${RACINE} ${source})
    # A header's includes reach its library's users.
    if(source MATCHES "\\.(h|inc)$")
      set(permis ${dossier} ${PILOTE_ENTETES_${dossier}})
      set(quoi "a header of ${dossier}")
    else()
      set(permis ${dossier} ${PILOTE_ENTETES_${dossier}} ${PILOTE_SOURCES_${dossier}})
      set(quoi "${dossier}")
    endif()
    file(STRINGS ${source} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]|location=\"|resource=\"|<file[ >]")
    foreach(ligne IN LISTS lignes)
      if(ligne MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
        set(vise ${CMAKE_MATCH_1})
        if(vise IN_LIST PILOTE_DOSSIERS AND NOT vise IN_LIST permis)
          list(APPEND fautes "src/${nom}: ${quoi} may not include from ${vise}/: ${ligne}")
        endif()
      elseif(ligne MATCHES "^[ \t]*#[ \t]*include[ \t]*<Qt([A-Za-z]+)/")
        # Only from the Qt modules its library links.
        if(NOT CMAKE_MATCH_1 IN_LIST PILOTE_QT_${dossier})
          list(APPEND fautes "src/${nom}: ${dossier} may not include from Qt${CMAKE_MATCH_1}: ${ligne}")
        endif()
      elseif(ligne MATCHES "(location|resource)=\"\\.\\./|<file[^>]*>\\.\\./")
        list(APPEND fautes "src/${nom}: names a file of another folder: ${ligne}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes across the libraries' boundaries (the rules: cmake/frontieres.txt):\n  ${texte}")
endif()

# docs/architecture.md quotes the table as it is.
if(DOC)
  file(READ ${PILOTE_TABLE_FRONTIERES} table)
  file(READ ${DOC} texte)
  string(FIND "${texte}" "${table}" ou)
  if(ou EQUAL -1)
    message(FATAL_ERROR "${DOC} does not quote cmake/frontieres.txt as it is: copy the table there again")
  endif()
endif()
