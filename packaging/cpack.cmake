# The Debian package, made by `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME mirufea)
set(CPACK_PACKAGE_VENDOR "The mirufea developers")
set(CPACK_PACKAGE_CONTACT "The mirufea developers <mirufea@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/mirufea/mirufea)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen lock released by a click on a drifting planet")
set(CPACK_PACKAGE_DESCRIPTION
  "A small screen lock with a Japanese user interface. A set-up window lets
you pick how the lock is released; then a black window covers the whole
screen while an airliner and a ringed planet drift across it. A click on the
planet ends the lock, or, in key mode, the letter Q.")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6, X11, the C++ runtime) come from dpkg-shlibdeps; the
# fonts are loaded by name at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
# Qt's Wayland platform is a plugin, loaded only in Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# A source package is the tracked sources only, without build folders.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build[^/]*/")

include(CPack)
