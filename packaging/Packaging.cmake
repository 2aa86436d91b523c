# What a Linux desktop expects beside the program: a manual page, AppStream
# metadata for software centres, the copyright and changelog files Debian wants,
# and `cpack -G DEB` making physics-game-collection_<version>_<arch>.deb that
# installs under /usr. The program finds its data through the path from bin/ to
# the data folder, so the package's /usr tree works wherever it is unpacked.
set(GAME_APPSTREAM_ID io.github.physics_game_collection.PhysicsGameCollection)
set(GAME_PACKAGE_MAINTAINER "Physics game collection developers <maintainers@physics-game-collection.example>"
  CACHE STRING "The Maintainer field of the Debian package")
set(GAME_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${GAME_INSTALL_NAME})
set(GAME_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# Debian wants the manual page and the changelog compressed, without a time stamp
# (-n), so that two builds of one source give the same files.
set(GAME_GZIPPED "")
foreach(pair "${GAME_INSTALL_NAME}.6:man/${GAME_INSTALL_NAME}.6.gz" "changelog:doc/changelog.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 gzipped)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9 -n -c ${GAME_PACKAGING}/${source} > ${CMAKE_BINARY_DIR}/${gzipped}
    DEPENDS ${GAME_PACKAGING}/${source}
    VERBATIM)
  list(APPEND GAME_GZIPPED ${CMAKE_BINARY_DIR}/${gzipped})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${GAME_GZIPPED})

install(FILES ${CMAKE_BINARY_DIR}/man/${GAME_INSTALL_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GAME_PACKAGING}/${GAME_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GAME_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${GAME_DOC_DIR})

# The changelog's newest entry names the version being packaged.
file(STRINGS ${GAME_PACKAGING}/changelog GAME_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT GAME_CHANGELOG_TOP MATCHES "^${GAME_INSTALL_NAME} \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_INSTALL_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${GAME_PACKAGING}/ToGames.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four small 2D physics games in one window")
set(CPACK_PACKAGE_DESCRIPTION
  "Four small games in which every screen is a live rigid-body physics scene:
blocks, balls, planks, see-saws and wheels fall, roll, bounce and collide.

 * Demolition: throw an iron wrecking ball at a stack of blocks.
 * Rolling: knock the rival ball off the screen before you fall off.
 * Weightlessness: push a block out of the screen without touching anything.
 * Sandbox: place boxes, balls, cars and yo-yos, set off explosions.

The game's texts are in Japanese and English.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GAME_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
