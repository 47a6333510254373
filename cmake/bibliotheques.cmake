# One static library per folder of src/. Each names the folders it may use;
# cmake/frontieres.cmake holds the same rules and refuses a source that
# includes from any other folder.

# Every library of the program, in link order (the users first).
set(PILOTE_BIBLIOTHEQUES "" CACHE INTERNAL "")

# pilote_bibliotheque(<folder> SOURCES ... QT <components> UTILISE <folders>)
function(pilote_bibliotheque dossier)
  cmake_parse_arguments(A "" "" "SOURCES;QT;UTILISE" ${ARGN})
  set(cible pilote_${dossier})
  add_library(${cible} STATIC ${A_SOURCES})
  # Headers are named from src/ ("core/profil.h"), whoever includes them.
  target_include_directories(${cible} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${cible} PUBLIC
    PILOTE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    PILOTE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    PILOTE_VERSION_PATCH=${PROJECT_VERSION_PATCH})
  # The program's own code never turns bytes into text by accident.
  target_compile_definitions(${cible} PRIVATE QT_NO_CAST_FROM_ASCII)
  target_compile_options(${cible} PUBLIC -Wall -Wextra)
  foreach(c IN LISTS A_QT)
    target_link_libraries(${cible} PUBLIC Qt6::${c})
  endforeach()
  foreach(d IN LISTS A_UTILISE)
    target_link_libraries(${cible} PUBLIC pilote_${d})
  endforeach()
  set_target_properties(${cible} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  # No source is compiled before the includes have been checked.
  add_dependencies(${cible} pilote_frontieres)
  set(PILOTE_BIBLIOTHEQUES ${cible} ${PILOTE_BIBLIOTHEQUES} CACHE INTERNAL "")
endfunction()

# The check runs on every build whose sources changed, and as a test.
file(GLOB_RECURSE _pilote_sources_verifiees CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui
  ${PROJECT_SOURCE_DIR}/src/*.qrc)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/frontieres.ok
  COMMAND ${CMAKE_COMMAND} -DRACINE=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/frontieres.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/frontieres.ok
  DEPENDS ${_pilote_sources_verifiees} ${PROJECT_SOURCE_DIR}/cmake/frontieres.cmake
  COMMENT "Checking which folders each library includes from")
add_custom_target(pilote_frontieres DEPENDS ${PROJECT_BINARY_DIR}/frontieres.ok)
