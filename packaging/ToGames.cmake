# CPack runs this after installing into its staging folder: Debian keeps games
# in /usr/games, so the package moves the program there from /usr/bin (which a
# plain `cmake --install` keeps, as ~/.local/bin is on a user's PATH and
# ~/.local/games is not). The data folder is as far from either.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staging}/games")
file(RENAME "${staging}/bin/${CPACK_PACKAGE_NAME}" "${staging}/games/${CPACK_PACKAGE_NAME}")
file(GLOB left "${staging}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staging}/bin")
endif()
