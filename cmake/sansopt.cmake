# Run by CPack once the Debian package is built. /opt belongs to no package
# (the base system creates it): a package that lists it has dpkg delete it on
# purge whenever it is left empty. Its entry leaves the data archive, and the
# preinst makes sure /opt exists before unpacking.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tmp "${deb}.sansopt")
  file(REMOVE_RECURSE "${tmp}")
  file(MAKE_DIRECTORY "${tmp}")
  execute_process(COMMAND ar x "${deb}" data.tar.gz WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -d data.tar.gz WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  # Written again from the same entries, in the same order, but that one.
  execute_process(COMMAND tar -tf data.tar WORKING_DIRECTORY "${tmp}" OUTPUT_VARIABLE entrees COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "(^|\n)\\./opt/\n" "\\1" entrees "${entrees}")
  file(WRITE "${tmp}/entrees" "${entrees}")
  file(MAKE_DIRECTORY "${tmp}/racine")
  execute_process(COMMAND tar -xpf ../data.tar WORKING_DIRECTORY "${tmp}/racine" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --format=gnu --owner=0 --group=0 --numeric-owner --no-recursion
                          -C racine -cf data.tar -T entrees
                  WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -9nf data.tar WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ar r "${deb}" data.tar.gz WORKING_DIRECTORY "${tmp}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tmp}")
endforeach()
