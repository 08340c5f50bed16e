# The Debian package: `cpack -G DEB` in the build folder, after a build.
set(CPACK_PACKAGE_NAME "zem-editor")
set(CPACK_PACKAGE_VERSION "1.15.54")
set(CPACK_PACKAGE_CONTACT "Zem Editor -kehitysryhmä <kehitys@zem-editori.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plain-text editor for Finnish text, with command-line text tools")
set(CPACK_PACKAGE_DESCRIPTION [[
Zem Editor edits plain-text files in tabs. It recognises and converts DOS
code-page, HTML-entity, UTF-8 and RTF text, re-wraps and joins Finnish
paragraphs, sorts, reverses and transposes lines, changes letter case, finds
and replaces, counts statistics and prints plain text. It backs up unsaved
text and notices when an open file changes on disk.

The package holds the editor ZemEdit32, its earlier and smaller build ZemEdit,
and zemtext, which runs the same text tools from the command line.]])
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "editors")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zem-editori.example/")
set(CPACK_STRIP_FILES ON)  # the build keeps debug information; the package does not
# The shared libraries found by dpkg-shlibdeps, and what the program loads by name at run time:
# Qt's own Finnish translations and the fonts it asks for. On a Wayland desktop Qt needs its
# Wayland plugin to run natively; without it the editor runs through Xwayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6printsupport6, libqt6network6, qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n")
# Spelling and hyphenation need the Finnish dictionary (libvoikko itself comes from dpkg-shlibdeps);
# without it the editor works and says why they are off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, voikko-fi")

# What every Debian package carries in its documentation folder: the copyright file and the
# changelog, compressed.
set(zem_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_SOURCE_DIR}/app/share/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
zem_install_gzipped(${CMAKE_BINARY_DIR}/changelog ${zem_doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/app/share/copyright DESTINATION ${zem_doc_dir})
include(CPack)
