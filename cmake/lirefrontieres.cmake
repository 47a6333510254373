# Reads the libraries' table, cmake/frontieres.txt: one row per folder of src/,
# in build order (a library after those it uses). Sets
#   PILOTE_DOSSIERS              the folders, in that order
#   PILOTE_QT_<folder>           the Qt modules its library links
#   PILOTE_ENTETES_<folder>      the folders its headers may include from
#   PILOTE_SOURCES_<folder>      the folders its other files may include from besides
set(PILOTE_TABLE_FRONTIERES ${CMAKE_CURRENT_LIST_DIR}/frontieres.txt)
file(STRINGS ${PILOTE_TABLE_FRONTIERES} _lignes REGEX "^\\|")
set(PILOTE_DOSSIERS "")
foreach(_ligne IN LISTS _lignes)
  # The title row and the rule under it.
  if(_ligne MATCHES "^\\| *(Library|-)")
    continue()
  endif()
  string(REPLACE "|" ";" _champs "${_ligne}")
  list(LENGTH _champs _n)
  if(NOT _n EQUAL 6)
    message(FATAL_ERROR "${PILOTE_TABLE_FRONTIERES}: a row needs four columns: ${_ligne}")
  endif()
  foreach(_i 1 2 3 4)
    list(GET _champs ${_i} _c)
    string(STRIP "${_c}" _c)
    separate_arguments(_c UNIX_COMMAND "${_c}")
    set(_colonne${_i} "${_c}")
  endforeach()
  set(_d ${_colonne1})
  list(APPEND PILOTE_DOSSIERS ${_d})
  set(PILOTE_QT_${_d} ${_colonne2})
  set(PILOTE_ENTETES_${_d} ${_colonne3})
  set(PILOTE_SOURCES_${_d} ${_colonne4})
  # What it uses must come before it.
  foreach(_u IN LISTS _colonne3 _colonne4)
    if(NOT _u IN_LIST PILOTE_DOSSIERS OR _u STREQUAL _d)
      message(FATAL_ERROR "${PILOTE_TABLE_FRONTIERES}: ${_d} uses ${_u}, which is not a row above it")
    endif()
  endforeach()
endforeach()
