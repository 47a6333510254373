# Targets list their sources one by one. A file of their folder that no list
# names would be silently left out: configuring fails instead. Adding such a
# file makes the next build configure again and fail.
#   pilote_sources_listees(<folder> "<patterns>" "<listed files>")
# and, to check a folder by hand or in a test:
#   cmake -DDOSSIER=<folder> -DMOTIFS=<patterns> -DLISTE=<files> -P sourceslistees.cmake
cmake_policy(VERSION 3.21)
function(pilote_sources_listees dossier motifs listees)
  set(globs "")
  foreach(m IN LISTS motifs)
    list(APPEND globs ${dossier}/${m})
  endforeach()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB presents RELATIVE ${dossier} ${globs})
  else()
    file(GLOB presents CONFIGURE_DEPENDS RELATIVE ${dossier} ${globs})
  endif()
  set(oublies "")
  foreach(f IN LISTS presents)
    if(NOT f IN_LIST listees)
      list(APPEND oublies ${f})
    endif()
  endforeach()
  if(oublies)
    file(RELATIVE_PATH ici ${CMAKE_SOURCE_DIR} ${dossier})
    file(RELATIVE_PATH liste ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
    list(JOIN oublies ", " texte)
    message(FATAL_ERROR "${ici}/: ${texte}: in no list of sources; add each, one a line in order, to its list in "
                        "${liste} (or remove the file)")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  pilote_sources_listees("${DOSSIER}" "${MOTIFS}" "${LISTE}")
endif()
