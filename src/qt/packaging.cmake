# Installs the game as a desktop program (program, menu entry, icon theme, manual page, software
# centre entry, copyright and changelog) and packages it as a Debian package whose dependencies
# dpkg-shlibdeps computes from the program.
include(GNUInstallDirs)

# The id software centres know the game by; the menu entry, the icons and the metainfo are named
# after it, and it never changes once published.
set(KINTREL_APP_ID org.kintrel.Kintrel)
target_compile_definitions(kintrel PRIVATE KINTREL_APP_ID="${KINTREL_APP_ID}")
# Whoever builds a package for others puts their own name and address here. The default is no
# mailbox at all: ".invalid" can never be delivered to, so nobody mistakes it for a real one.
set(KINTREL_MAINTAINER "Tallow Brightmesh <packages@kintrel.invalid>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog")
# Where the web site is published. The software centre's screenshot is packaging/first-board.png
# (the program's first board, as a player sees it), served there as screenshots/first-board.png.
set(KINTREL_WEB_HOME "https://kintrel.invalid"
    CACHE STRING "Address the web site is served from (the metainfo's screenshot lives there)")
# A game goes to the games folder, as the games section asks.
set(KINTREL_GAMES_DIR games)

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Built from CHANGELOG.md each time it changes: the Debian changelog and the English metainfo with
# its release history; then the changelog and the manual page compressed as Debian wants them
# (gzip -9n: no name or time stamp, so the same input gives the same bytes).
configure_file(${packaging}/copyright.in ${staged}/copyright @ONLY)
configure_file(${packaging}/kintrel.6.in ${staged}/kintrel.6 @ONLY)
# msgfmt finds the metainfo's rules by the file's name (*.metainfo.xml), so the English one keeps
# it in a folder of its own.
set(english_metainfo ${staged}/english/${KINTREL_APP_ID}.metainfo.xml)
add_custom_command(
    OUTPUT ${staged}/changelog.gz ${english_metainfo} ${staged}/kintrel.6.gz
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DPACKAGE=kintrel
            -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${KINTREL_MAINTAINER}"
            -DDEBIAN_OUT=${staged}/changelog -DMETAINFO_IN=${packaging}/metainfo.xml.in
            -DMETAINFO_OUT=${english_metainfo} -DAPP_ID=${KINTREL_APP_ID}
            -DSCREENSHOT_URL=${KINTREL_WEB_HOME}/screenshots/first-board.png
            -P ${PROJECT_SOURCE_DIR}/cmake/release_notes.cmake
    COMMAND gzip -9nkf ${staged}/changelog
    COMMAND gzip -9nkf ${staged}/kintrel.6
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/release_notes.cmake
            ${packaging}/metainfo.xml.in ${staged}/kintrel.6
    VERBATIM)

# The menu entry and the metainfo in every language of the catalog: msgfmt puts each language's
# texts beside the English ones, which stay as the templates have them, and reads the .po files
# that po/LINGUAS lists. The metainfo's translatable elements are those of gettext's own rules
# for *.metainfo.xml (summary, description, caption; the name and the developer's name too, which
# the catalog leaves alone). The menu entry's translated keys are named one by one: the name
# "Kintrel" is the game's own in every language (a --keyword replaces msgfmt's default list).
# The menu entry stays a template: its Exec line is filled in at install time.
find_program(KINTREL_MSGFMT msgfmt REQUIRED)
set(po_dir ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${po_dir}/LINGUAS linguas REGEX "^[^#]")
list(TRANSFORM linguas STRIP)
list(SORT linguas)
set(po_languages ${kintrel_po_files})
list(TRANSFORM po_languages REPLACE "^.*/([^/]+)\\.po$" "\\1")
list(SORT po_languages)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po_dir}/LINGUAS)
if(NOT linguas STREQUAL po_languages)
    message(FATAL_ERROR "po/LINGUAS lists '${linguas}', po/ holds '${po_languages}': "
                        "a language missing there would be missing from the menu entry")
endif()
add_custom_command(
    OUTPUT ${staged}/${KINTREL_APP_ID}.metainfo.xml
    COMMAND ${KINTREL_MSGFMT} --xml --template=${english_metainfo} -d ${po_dir}
            -o ${staged}/${KINTREL_APP_ID}.metainfo.xml
    DEPENDS ${english_metainfo} ${kintrel_po_files} ${po_dir}/LINGUAS
    COMMENT "Translating the metainfo"
    VERBATIM)
add_custom_command(
    OUTPUT ${staged}/${KINTREL_APP_ID}.desktop.in
    COMMAND ${KINTREL_MSGFMT} --desktop --template=${packaging}/desktop.in -d ${po_dir}
            --keyword=GenericName --keyword=Comment --keyword=Keywords
            -o ${staged}/${KINTREL_APP_ID}.desktop.in
    DEPENDS ${packaging}/desktop.in ${kintrel_po_files} ${po_dir}/LINGUAS
    COMMENT "Translating the menu entry"
    VERBATIM)
add_custom_target(kintrel_package_files ALL
    DEPENDS ${staged}/changelog.gz ${staged}/${KINTREL_APP_ID}.metainfo.xml ${staged}/kintrel.6.gz
            ${staged}/${KINTREL_APP_ID}.desktop.in)
# Where the tests find the staged menu entry and metainfo.
set_target_properties(kintrel_package_files PROPERTIES
    KINTREL_DESKTOP_ENTRY ${staged}/${KINTREL_APP_ID}.desktop.in
    KINTREL_METAINFO ${staged}/${KINTREL_APP_ID}.metainfo.xml)

install(TARGETS kintrel RUNTIME DESTINATION ${KINTREL_GAMES_DIR})
# Stripped as Debian's own packages are: no debugging symbols, no compiler notes.
install(CODE "
    execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KINTREL_GAMES_DIR}/kintrel\"
                    COMMAND_ERROR_IS_FATAL ANY)
    # The menu entry starts the program where this install put it.
    set(KINTREL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${KINTREL_GAMES_DIR}/kintrel\")
    set(KINTREL_APP_ID ${KINTREL_APP_ID})
    configure_file(${staged}/${KINTREL_APP_ID}.desktop.in ${staged}/${KINTREL_APP_ID}.desktop @ONLY)")
install(FILES ${staged}/${KINTREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${KINTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/kintrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${staged}/copyright ${staged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kintrel)
# What Debian's checker is told of the package: the French texts' "dont" is no misspelling.
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kintrel)
foreach(size ${kintrel_icon_sizes})
    install(FILES ${kintrel_art_dir}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KINTREL_APP_ID}.png)
endforeach()
install(FILES ${kintrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KINTREL_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kintrel)
set(CPACK_PACKAGE_VENDOR "Tallow Brightmesh")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The synopsis, then the long description as Debian writes it: lines that start with a space,
# under 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "puzzle of two factors and their carry-less product
Two primes are drawn and read as polynomials over their binary digits. On a
diamond-shaped multiplication board you switch the bits of two factors on and
off until their carry-less product equals the target row.
.
Three levels, a clock, hints and a help picture; the chosen level is kept
between games.")
set(CPACK_PACKAGE_CONTACT "${KINTREL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The board's numbers need a real font; with none, Qt draws hollow boxes and says nothing. The
# controls' dialog font is Liberation Sans, whose measures put them where the Win32 ones are.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
