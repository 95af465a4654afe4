# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout, under any prefix: the program in bin/, its card pictures and help page in
# share/vornak-blackjack/ (where it looks after the working folder and its own folder), and the
# desktop entry, icons and AppStream metainfo where desktops look for them. Then a Debian package of
# the same files.
set(VBJ_APP_ID test.vornak.BlackJack)

install(TARGETS vornak-blackjack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/cards DESTINATION ${VBJ_INSTALL_DATA_DIR} FILES_MATCHING PATTERN "*.bmp")
install(FILES ${PROJECT_SOURCE_DIR}/help/help.html DESTINATION ${VBJ_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${VBJ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${VBJ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornak-blackjack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vornak)
set(CPACK_PACKAGE_CONTACT "Vornak <bj@vornak.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for a player at a live blackjack table")
set(CPACK_PACKAGE_DESCRIPTION
    "You enter the cards as they are dealt; the program keeps the table, settles every box, advises "
    "the basic-strategy move, keeps a Hi-Lo count and shows the exact odds of every move. "
    "In Russian and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt libraries come from the program's own links (dpkg-shlibdeps); Qt Charts, the one Qt module
# outside Qt's base set, is also named outright. The layout is measured for the Liberation fonts, and
# the Russian standard buttons are Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6charts6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
