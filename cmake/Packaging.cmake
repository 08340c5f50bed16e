# The Debian package: `cpack -G DEB` in the build folder, after a build.
set(CPACK_PACKAGE_NAME "zem-editor")
set(CPACK_PACKAGE_VERSION "1.15.54")
set(CPACK_PACKAGE_CONTACT "Zem Editor <zem-editor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tekstieditori suomenkieliselle tekstille ja sen tekstityökalut (zemtext)")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "editors")
set(CPACK_STRIP_FILES ON)  # the build keeps debug information; the package does not
# The shared libraries found by dpkg-shlibdeps, and what the program loads by name at run time:
# Qt's own Finnish translations and the fonts it asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6printsupport6, libqt6network6, qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n")
include(CPack)
