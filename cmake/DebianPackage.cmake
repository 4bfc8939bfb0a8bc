# The Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder
# (needs dpkg-dev). It depends on the shared libraries the program links (found by
# dpkg-shlibdeps: Qt 6 Widgets, Gui and Core and what they stand on) and on what the program
# loads by name at run time: the IPA fonts its windows are drawn with and Qt's Japanese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pkr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "writes the Autorun.inf of a CD-R's root folder (Japanese interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "ポコリン(PKR) writes the Autorun.inf for the root folder of a CD-R about to be burnt: the icon the drive shows, the program opened when the disc is inserted, and up to five commands in the drive's shortcut menu.")
set(CPACK_PACKAGE_CONTACT "ポコリン(PKR) developers <pkr@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, xorriso")
include(CPack)
