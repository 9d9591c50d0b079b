# The one set of install rules: `make install` runs them under its prefix, the package under /usr.
# No OPTIONAL: an installation without its container, help or icons is broken and must say so
# (`make install` builds the container first).

# Installing and packaging take the tree as built and build nothing themselves: `make install` and
# `make package` build first, and the package test must not rebuild every target inside a test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS quorvel RUNTIME DESTINATION ${QUORVEL_INSTALL_BINDIR})
install(TARGETS quorvel_protocol LIBRARY DESTINATION ${QUORVEL_INSTALL_MODULEDIR})
install(FILES ${CMAKE_BINARY_DIR}/data0.qvl DESTINATION ${QUORVEL_INSTALL_GAMEDATADIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/help/ DESTINATION ${QUORVEL_INSTALL_GAMEDATADIR}/help)

install(FILES ${CMAKE_SOURCE_DIR}/resources/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${QUORVEL_APP_ID}.desktop)
install(FILES ${QUORVEL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${QUORVEL_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quorvel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${QUORVEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/quorvel-symbolic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)

install(FILES ${QUORVEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${QUORVEL_CHANGELOG}
        DESTINATION ${QUORVEL_INSTALL_DOCDIR})
