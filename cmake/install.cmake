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
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
