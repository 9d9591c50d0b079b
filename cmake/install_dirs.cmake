# Where an installation puts the game: the places Debian policy gives games, under any prefix, so
# `make install` (prefix /usr/local) and the package (prefix /usr) lay out the same tree.
include(GNUInstallDirs)
set(QUORVEL_INSTALL_BINDIR games)
set(QUORVEL_INSTALL_MODULEDIR lib/games/quorvel)  # private to the game: the protocol window's module
set(QUORVEL_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/quorvel)
set(QUORVEL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

# The name the desktop entry, the AppStream component and the running program share. It follows the
# maker's domain (QUORVEL_MAKER_URL) reversed; it must never change once published.
set(QUORVEL_APP_ID example.quorvel.Quorvel)
