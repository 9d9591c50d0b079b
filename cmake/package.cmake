# The Debian package (`make package`, or cpack in the build tree): the tree already built, installed
# under /usr by the rules of install.cmake. The program finds its data relative to itself, so the
# prefix this tree was configured with does not matter.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@quorvel.example>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese character mahjong solitaire")
set(CPACK_PACKAGE_DESCRIPTION
"Quorvel is a mahjong solitaire game that teaches Chinese characters: 144 tiles
in five layers, every face a character of the HSK level the player chooses
(HSK 1 to 6). Removing free pairs collects characters; a selected tile speaks
its character in a recorded Mandarin voice and shows its pinyin or meaning.
A learning record keeps what the player collected, day by day.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVEL_MAKER_URL})
# The libraries the program links come from dpkg-shlibdeps; SDL2 and libmpg123 are opened at the
# first spoken clip, so no link shows them and they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libmpg123-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
include(CPack)
