# What an installation holds beyond the program, its help page, desktop entry
# and icon, and the Debian package that CPack makes of it (scripts/build-package,
# `make package`). Included last, so that every program target exists here.

set(DIDOVAVUZ_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/didovavuz)

# install_gzipped(FILE DESTINATION): installs docs/FILE as FILE.gz, packed
# as Debian wants manual pages and changelogs: gzip -9n, no name or time
# stamp, so the same text always packs to the same bytes. Built with the
# programs.
function(install_gzipped file destination)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/docs/${file})
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${file}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${source} ${packed}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(gzipped_${file} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${destination})
endfunction()

install_gzipped(didovavuz.1 ${CMAKE_INSTALL_MANDIR}/man1)
# The package's own changelog (a native package's, in Debian's format).
install_gzipped(changelog ${DIDOVAVUZ_DOC_DIR})
install(FILES docs/example.didovavuz.Didovavuz.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES docs/copyright DESTINATION ${DIDOVAVUZ_DOC_DIR})

# The command-line program, where this tree has one.
if(TARGET didovavuz-cli)
  install(TARGETS didovavuz-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/docs/didovavuz-cli.1)
    install_gzipped(didovavuz-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME didovavuz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "The Didovavuz developers <maintainers@users.noreply.c-seed-797bf705.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-size templates of arches, catenaries and curves")
set(CPACK_PACKAGE_DESCRIPTION
    "Didovavuz draws a curve at full size and writes it out as a file, so that a
maker can print a template and cut or bend material to it, or hand the curve
to a drawing or cutting program. It knows one arch of a cycloid (a trochoid),
the catenary of a hanging chain and curves read as points from CSV files.
Templates are written as PDF or PostScript, the curves as DXF, CSV or SVG.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: what dpkg-shlibdeps finds the programs linked against, and the
# font through which templates print titles beyond Latin-1 (read, not linked).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The help link opens the page through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
# lintian reports no error and no warning (the package tests hold it to
# that); two infos stay: binary-has-unneeded-section .comment (CPack's strip
# keeps the compiler's one-line .comment note, which costs a few dozen bytes
# and no function), and possible-documentation-but-no-doc-base-registration
# (the help page is opened from the window, not through a doc-base viewer).
include(CPack)
