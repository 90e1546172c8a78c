# The Debian package (scripts/package deb): CPack's DEB generator over the
# install rules. Included from dist/CMakeLists.txt.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for a cake-themed browser puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora watches the browser window in which a cake-themed puzzle game runs,
recognises the game's screen and the objects on its board from the window's
pixels, and either shows the next move as a hint or plays by itself with
mouse clicks, counting games and wins. A practice game is included.
.
velmora-cli, the command-line companion, shows what the assistant recognises
in a screenshot and cuts replacement pictures out of screenshots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the install makes get these rights whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_MAINTAINER}")
# Not "games": Debian keeps that section for packages with a game in
# /usr/games, and Velmora is a program beside a game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_WEBSITE_URL}")
# The libraries the programs link come from dpkg-shlibdeps; the browser the
# game runs in is used, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
