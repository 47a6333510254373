# Puts the shipped installation SRC into DST, the program's folder, as a
# package upgrade treats configuration files: a file absent there is copied; a
# file still as last shipped (a copy is kept in DST/.livree) takes the new
# shipped version; a file changed there since (a pilote.ini the tool saved,
# texts an administrator edited) is never overwritten.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  set(livree ${DST}/.livree/${f})
  set(copier FALSE)
  set(noter FALSE)
  if(NOT EXISTS ${DST}/${f})
    set(copier TRUE)
  else()
    file(SHA256 ${DST}/${f} actuel)
    file(SHA256 ${SRC}/${f} nouveau)
    if(actuel STREQUAL nouveau)
      # Already the shipped version: from now on it follows the next ones.
      set(noter TRUE)
    elseif(EXISTS ${livree})
      file(SHA256 ${livree} ancien)
      if(actuel STREQUAL ancien)
        set(copier TRUE)
      endif()
    endif()
  endif()
  get_filename_component(dirl ${livree} DIRECTORY)
  if(copier)
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    # COPY would skip a file whose time matches: the content is what counts.
    file(COPY_FILE ${SRC}/${f} ${DST}/${f})
  endif()
  if(copier OR noter)
    file(MAKE_DIRECTORY ${dirl})
    file(COPY_FILE ${SRC}/${f} ${livree} ONLY_IF_DIFFERENT)
  endif()
endforeach()
