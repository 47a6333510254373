# One static library per folder of src/. What each links and may include from
# is its row of cmake/frontieres.txt; cmake/frontieres.cmake refuses a source
# that includes from any other folder.
include(${CMAKE_CURRENT_LIST_DIR}/lirefrontieres.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sourceslistees.cmake)
# The link lines follow the table.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PILOTE_TABLE_FRONTIERES})

# The warnings every target of the project is built with, its own only.
add_library(pilote_avertissements INTERFACE)
target_compile_options(pilote_avertissements INTERFACE
  "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra>" "$<$<CXX_COMPILER_ID:MSVC>:/W4>")

# Every library of the program, in link order (the users first).
set(PILOTE_BIBLIOTHEQUES "" CACHE INTERNAL "")

# pilote_bibliotheque(<folder> SOURCES ...): every file of the folder listed,
# one a line.
function(pilote_bibliotheque dossier)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  if(NOT dossier IN_LIST PILOTE_DOSSIERS)
    message(FATAL_ERROR "src/${dossier}: a folder no row of cmake/frontieres.txt names")
  endif()
  pilote_sources_listees(${CMAKE_CURRENT_SOURCE_DIR} "*.cpp;*.h;*.inc;*.ui;*.qrc" "${A_SOURCES}")
  set(cible pilote_${dossier})
  add_library(${cible} STATIC ${A_SOURCES})
  # Headers are named from their folder ("core/profil.h"). Users see only the
  # folders of the libraries they link: each library's include folder holds
  # nothing but a link to its own.
  set(entetes ${PROJECT_BINARY_DIR}/entetes/${dossier})
  set(lien "")
  if(IS_SYMLINK ${entetes}/${dossier})
    file(READ_SYMLINK ${entetes}/${dossier} lien)
  endif()
  if(NOT lien STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    file(MAKE_DIRECTORY ${entetes})
    file(REMOVE ${entetes}/${dossier})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${entetes}/${dossier} SYMBOLIC)
  endif()
  target_include_directories(${cible} PUBLIC ${entetes})
  target_compile_definitions(${cible} PRIVATE
    PILOTE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    PILOTE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    PILOTE_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    # The program's own code never turns bytes into text by accident.
    QT_NO_CAST_FROM_ASCII)
  target_link_libraries(${cible} PRIVATE pilote_avertissements)
  foreach(c IN LISTS PILOTE_QT_${dossier})
    target_link_libraries(${cible} PUBLIC Qt6::${c})
  endforeach()
  # What its headers include, its users need too; the rest stays its own.
  foreach(d IN LISTS PILOTE_ENTETES_${dossier})
    target_link_libraries(${cible} PUBLIC pilote_${d})
  endforeach()
  foreach(d IN LISTS PILOTE_SOURCES_${dossier})
    target_link_libraries(${cible} PRIVATE pilote_${d})
  endforeach()
  set_target_properties(${cible} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  # No source is compiled before the includes have been checked.
  add_dependencies(${cible} pilote_frontieres)
  set(PILOTE_BIBLIOTHEQUES ${cible} ${PILOTE_BIBLIOTHEQUES} CACHE INTERNAL "")
endfunction()

# The check runs on every build whose sources changed, and as a test.
file(GLOB_RECURSE _pilote_sources_verifiees CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.inc
  ${PROJECT_SOURCE_DIR}/src/*.ui ${PROJECT_SOURCE_DIR}/src/*.qrc)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/frontieres.ok
  COMMAND ${CMAKE_COMMAND} -DRACINE=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/frontieres.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/frontieres.ok
  DEPENDS ${_pilote_sources_verifiees} ${PROJECT_SOURCE_DIR}/cmake/frontieres.cmake
          ${PROJECT_SOURCE_DIR}/cmake/lirefrontieres.cmake ${PILOTE_TABLE_FRONTIERES}
  COMMENT "Checking which folders each library includes from")
add_custom_target(pilote_frontieres DEPENDS ${PROJECT_BINARY_DIR}/frontieres.ok)
