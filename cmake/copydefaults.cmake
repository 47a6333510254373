# Puts the shipped installation SRC into DST, the program's folder, as a
# package upgrade treats configuration files: a file absent there is copied; a
# file still as last shipped (a copy is kept in DST/.livree) takes the new
# shipped version; a file changed there since (a pilote.ini the tool saved,
# texts an administrator edited) is never overwritten.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  set(livree ${DST}/.livree/${f})
  set(copier FALSE)
  if(NOT EXISTS ${DST}/${f})
    set(copier TRUE)
  elseif(EXISTS ${livree})
    file(SHA256 ${DST}/${f} actuel)
    file(SHA256 ${livree} ancien)
    file(SHA256 ${SRC}/${f} nouveau)
    if(actuel STREQUAL ancien AND NOT nouveau STREQUAL ancien)
      set(copier TRUE)
    endif()
  endif()
  if(copier)
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    get_filename_component(dirl ${livree} DIRECTORY)
    file(MAKE_DIRECTORY ${dir} ${dirl})
    # COPY would skip a file whose time matches: the content is what counts.
    file(COPY_FILE ${SRC}/${f} ${DST}/${f})
    file(COPY_FILE ${SRC}/${f} ${livree})
  endif()
endforeach()
