# What `cmake --install` puts where, and the Debian package made from it.
# The program finds its shipped data in <prefix>/share/kovra-browser.
include(GNUInstallDirs)

set(KOVRA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kovra-browser)

install(TARGETS kovra-browser RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES data/desktop/kovra-browser.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/org.kovra.browser.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/desktop/icons/${size}x${size}/kovra-browser.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/desktop/kovra-browser.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages are looked up compressed.
set(_man ${CMAKE_BINARY_DIR}/kovra-browser.1.gz)
add_custom_command(OUTPUT ${_man}
                   COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/desktop/kovra-browser.1 > ${_man}
                   DEPENDS ${CMAKE_SOURCE_DIR}/data/desktop/kovra-browser.1 VERBATIM)
add_custom_target(kovra_manpage ALL DEPENDS ${_man})
install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Language files and the manual that come with the program.
foreach(dir languages manual)
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${dir})
    install(DIRECTORY data/${dir}/ DESTINATION ${KOVRA_DATA_DIR}/${dir})
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovra-browser)
set(CPACK_PACKAGE_VENDOR "The Kovra developers")
set(CPACK_PACKAGE_CONTACT "The Kovra developers <developers@kovra.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tabbed web browser for people who keep many pages open")
set(CPACK_PACKAGE_DESCRIPTION
    "Kovra Browser shows many web pages at once as tabs in one window, with tabs\n"
    "beside the current one, locked tabs, undo of closed tabs, groups of pages\n"
    "saved as files, a popup filter and favorites kept as shortcut files.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kovra-browser)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps (the page
# engine's brings its helper process along); the toolkit's window-system
# plugins are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "www-browser")
include(CPack)
