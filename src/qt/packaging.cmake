# Installs the game as a desktop program (binary, menu entry, icon theme) and packages it as a
# Debian package whose dependencies dpkg-shlibdeps computes from the binary.
include(GNUInstallDirs)

install(TARGETS kintrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/kintrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${kintrel_icon_sizes})
    install(FILES ${kintrel_art_dir}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME kintrel.png)
endforeach()
install(FILES ${kintrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kintrel)
set(CPACK_PACKAGE_VENDOR "Tallow Brightmesh")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: find two factors whose product matches the target")
set(CPACK_PACKAGE_DESCRIPTION
    "Two primes are drawn and read as polynomials over their binary digits. On a diamond-shaped\n"
    "multiplication board you switch the bits of two factors on and off until their carry-less\n"
    "product equals the target row.")
set(CPACK_PACKAGE_CONTACT "Tallow Brightmesh <games@kintrel.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The board's numbers need a real font; with none, Qt draws hollow boxes and says nothing. The
# controls' dialog font is Liberation Sans, whose measures put them where the Win32 ones are.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
