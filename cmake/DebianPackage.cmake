# The Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder
# (needs dpkg-dev), once the program and `pkr_installed_files` are built. It depends on the
# shared libraries the program links (found by dpkg-shlibdeps: Qt 6 Widgets, Gui and Core and
# what they stand on) and on what the program loads by name at run time: the IPA fonts its
# windows are drawn with and Qt's Japanese texts. tests/install/ checks it with lintian.

include(GNUInstallDirs)

# The release, from the latest entry of the package's changelog: its version must be the
# project's, and its date is the manual page's and the metainfo's.
set(PKR_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PKR_CHANGELOG})
file(READ ${PKR_CHANGELOG} pkr_changelog)
string(REGEX MATCH "^pkr \\(([^)]+)\\)" pkr_entry "${pkr_changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The latest entry of ${PKR_CHANGELOG} is for ${CMAKE_MATCH_1}, not for ${PROJECT_VERSION}: "
                        "add an entry for the new version.")
endif()
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
             pkr_entry "${pkr_changelog}")
set(pkr_day ${CMAKE_MATCH_1})
set(pkr_year ${CMAKE_MATCH_3})
set(pkr_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND pkr_months "${CMAKE_MATCH_2}" pkr_month)
if(NOT pkr_entry OR pkr_month EQUAL -1)
    message(FATAL_ERROR "No date in the latest entry of ${PKR_CHANGELOG}")
endif()
math(EXPR pkr_month "${pkr_month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" pkr_month "${pkr_month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" pkr_day "${pkr_day}")
set(PKR_RELEASE_DATE "${pkr_year}-${pkr_month}-${pkr_day}")

# What the build makes for an installation: the icon at the sizes a desktop and a software
# centre ask for, scaled from the 32-pixel one (to a whole multiple, its pixels kept square,
# then halved where that is twice the size), and the changelog, compressed as Debian keeps it.
set(PKR_MADE ${CMAKE_BINARY_DIR}/installed)
set(pkr_made_files)
foreach(size 48 128 256)
    math(EXPR whole "${size} % 32")
    if(whole EQUAL 0)
        set(scaled ${size})
    else()
        math(EXPR scaled "${size} * 2")
    endif()
    set(icon ${PKR_MADE}/icons/${size}x${size}/pkr.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PKR_MADE}/icons/${size}x${size}
        COMMAND convert ${PROJECT_SOURCE_DIR}/assets/pkr.png -filter point -resize ${scaled}x${scaled} -filter box
                -resize ${size}x${size} -strip -define png:exclude-chunks=date,time PNG32:${icon}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/pkr.png
        COMMENT "Scaling the icon to ${size} x ${size}"
        VERBATIM)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND pkr_made_files ${icon})
endforeach()
add_custom_command(OUTPUT ${PKR_MADE}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PKR_MADE}
    COMMAND ${CMAKE_COMMAND} -E copy ${PKR_CHANGELOG} ${PKR_MADE}/changelog
    COMMAND gzip -9nf ${PKR_MADE}/changelog
    DEPENDS ${PKR_CHANGELOG}
    VERBATIM)
list(APPEND pkr_made_files ${PKR_MADE}/changelog.gz)
add_custom_target(pkr_installed_files ALL DEPENDS ${pkr_made_files})

# The manual page, written as it is installed from the built program's usage
# (cmake/manual-page.sh), which names the help document where the installed program finds it:
# below the prefix installed to, which for the package is /usr (CPACK_SET_DESTDIR below).
install(CODE "
    string(RANDOM LENGTH 12 run)
    set(folder \"${PKR_MADE}/manual-page-\${run}\")
    file(MAKE_DIRECTORY \"\${folder}\")
    execute_process(
        COMMAND sh \"${CMAKE_CURRENT_LIST_DIR}/manual-page.sh\" \"\${folder}/pkr.1\" \"$<TARGET_FILE:pkr>\"
                ${PKR_RELEASE_DATE} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/pkr/PkrHelp.html\"
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND gzip -9n \"\${folder}/pkr.1\" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL \"\${folder}/pkr.1.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    file(REMOVE_RECURSE \"\${folder}\")")
# The metainfo names the same release.
configure_file(${PROJECT_SOURCE_DIR}/assets/org.example.pkr.metainfo.xml.in ${PKR_MADE}/org.example.pkr.metainfo.xml
               @ONLY)
install(FILES ${PKR_MADE}/org.example.pkr.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# A native package's changelog is changelog.gz: its version has no Debian revision.
install(FILES ${PKR_MADE}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pkr)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pkr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "writes the Autorun.inf of a CD-R's root folder (Japanese interface)")
# Lines of at most 79 characters: cpack indents each by one blank, and a blank line becomes " .".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ポコリン(PKR) writes the Autorun.inf for the root folder of a CD-R about to be\n"
    "burnt: the icon the drive shows, the program opened when the disc is inserted,\n"
    "and up to five commands in the drive's shortcut menu. Its windows are in\n"
    "Japanese.\n"
    "\n"
    "Before the disc is burnt, it checks the folder as Windows will read it from\n"
    "the disc, makes an ISO 9660 and Joliet image of it or burns it to the disc\n"
    "with xorriso and reads the disc back, also from the command line (pkr --check,\n"
    "pkr --image, pkr --burn).")
# No address yet: localhost says so (see debian/lintian-overrides).
set(CPACK_PACKAGE_CONTACT "ポコリン(PKR) developers <pkr@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged with DESTDIR, so that what is written at install time names /usr, not the stage.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, xorriso")
include(CPack)
