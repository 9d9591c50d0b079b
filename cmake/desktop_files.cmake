# What a desktop and a software centre read, built into the build tree: the icon at every size the
# hicolor theme knows, the AppStream metainfo, the compressed man page, and the help page beside
# data0.qvl (the program opens <folder of data0.qvl>/help/index.html, here as when installed).
find_program(QUORVEL_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian librsvg2-bin
find_program(QUORVEL_GZIP gzip REQUIRED)

set(QUORVEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUORVEL_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icons/quorvel.svg)
set(desktop_outputs)
foreach(size ${QUORVEL_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quorvel.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${QUORVEL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${QUORVEL_ICON_SVG}
    DEPENDS ${QUORVEL_ICON_SVG} VERBATIM)
  list(APPEND desktop_outputs ${png})
endforeach()

# gzip -n: no name or time stamp inside, so the same page always packs to the same bytes.
set(QUORVEL_MAN_PAGE ${CMAKE_BINARY_DIR}/man/quorvel.6.gz)
add_custom_command(OUTPUT ${QUORVEL_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "${QUORVEL_GZIP} -9n -c \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/man/quorvel.6 ${QUORVEL_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/man/quorvel.6 VERBATIM)
set(QUORVEL_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${QUORVEL_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "${QUORVEL_GZIP} -9n -c \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/resources/package/changelog ${QUORVEL_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/package/changelog VERBATIM)
list(APPEND desktop_outputs ${QUORVEL_MAN_PAGE} ${QUORVEL_CHANGELOG})

# Software centres fetch screenshots from the web: they are kept in resources/screenshots/ and must
# be published under this address before the metainfo goes out.
set(QUORVEL_SCREENSHOT_URL "${QUORVEL_MAKER_URL}/screenshots" CACHE STRING
    "Web folder holding the files of resources/screenshots/ (AppStream screenshots)")
set(QUORVEL_METAINFO ${CMAKE_BINARY_DIR}/${QUORVEL_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/resources/quorvel.metainfo.xml.in ${QUORVEL_METAINFO} @ONLY)

file(GLOB_RECURSE help_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources/help
     ${CMAKE_SOURCE_DIR}/resources/help/*)
foreach(file ${help_files})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/help/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/help/${file}
            ${CMAKE_BINARY_DIR}/help/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/${file} VERBATIM)
  list(APPEND desktop_outputs ${CMAKE_BINARY_DIR}/help/${file})
endforeach()

add_custom_target(quorvel_desktop_files ALL DEPENDS ${desktop_outputs})
