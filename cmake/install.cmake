# Installation and the Debian package. The data folder is installed where
# the programs look for it (LARDER_DATA_DIR, relative to bin/ by default).
include(GNUInstallDirs)

if(IS_ABSOLUTE "${LARDER_DATA_DIR}")
  set(larder_data_dest "${LARDER_DATA_DIR}")
else()
  cmake_path(SET larder_data_dest NORMALIZE "${CMAKE_INSTALL_BINDIR}/${LARDER_DATA_DIR}")
endif()

install(TARGETS larder larder-lite larder-file RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/program/ DESTINATION ${larder_data_dest}/program)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/disk/ DESTINATION ${larder_data_dest}/sample)
# The aisle, synonym and density files larder-file shop reads by default.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/kitchen/ DESTINATION ${larder_data_dest}/kitchen)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_subdirectory(man)

# Debian wants the licence as doc/copyright and a changelog beside it.
configure_file(${CMAKE_SOURCE_DIR}/cmake/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND sh -c "\"$1\" -9n -c \"$2\" >\"$3\"" sh ${GZIP_PROGRAM}
    ${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(larder_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME larder)
set(CPACK_PACKAGE_VENDOR "The Larder developers")
set(CPACK_PACKAGE_CONTACT "The Larder developers <larder@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recipe database for the text terminal")
# The summary above is the synopsis line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Larder keeps collections of recipes in recipe files and works with them on
an 80x25 text screen: it finds, shows, edits, rescales, deletes and prints
recipes, pages through five indexes and prints lists of recipes.
.
The package holds the full edition larder, the reduced edition larder-lite,
the tool larder-file that builds recipe files from a text source, the help
texts, a sample recipe file and the manual pages.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
