# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout, under any prefix: the program in games/ (beside bin/, where the file system's
# layout puts games), its card pictures and help page in share/vornak-blackjack/ (where it looks
# after the working folder and its own folder), the desktop entry, icons and AppStream metainfo where
# desktops look for them, the manual pages, the licence and the change log. Then a Debian package of
# the same files.
install(TARGETS vornak-blackjack RUNTIME DESTINATION ${VBJ_INSTALL_PROGRAM_DIR})
# The chart's library, which the program loads with the first chart, where it looks for it.
install(TARGETS vbj_chart_plot LIBRARY DESTINATION ${VBJ_INSTALL_CHART_DIR} RUNTIME DESTINATION ${VBJ_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/cards DESTINATION ${VBJ_INSTALL_DATA_DIR} FILES_MATCHING PATTERN "*.bmp")
install(FILES ${PROJECT_SOURCE_DIR}/help/help.html DESTINATION ${VBJ_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${VBJ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${VBJ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(UNIX)
  install(FILES ${CMAKE_BINARY_DIR}/man/man6/vornak-blackjack.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_BINARY_DIR}/man/ru/man6/vornak-blackjack.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
  # Debian's names: the machine-readable copyright file, and the change log of a package that is its
  # own upstream.
  install(FILES ${PROJECT_SOURCE_DIR}/assets/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vornak-blackjack)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornak-blackjack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vornak)
set(CPACK_PACKAGE_CONTACT "Vornak <bj@vornak.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for a player at a live blackjack table")
# One paragraph, its lines as the package's control file keeps them (under 80 characters).
set(CPACK_PACKAGE_DESCRIPTION
    "Vornak Black Jack deals no cards: you enter them as they are dealt at a live\n"
    "table, and it keeps the table, settles every box, advises the basic-strategy\n"
    "move, keeps a Hi-Lo count and shows the exact odds of every move. It speaks\n"
    "Russian and English.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vornak.test)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries, Qt Charts among them, come from the links of the program and of its chart
# library (dpkg-shlibdeps). The
# layout is measured for the Liberation fonts, and the Russian standard buttons are Qt's own
# translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
