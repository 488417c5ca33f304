# Installing the program and packing it: a Debian package of the native
# program (with its desktop entry, icon and manual page), a zip of orvexa.exe,
# or a zip of the web page's static files.
#   cmake --build --preset default && (cd build/default && cpack -G DEB)
#   cmake --build --preset windows && (cd build/windows && cpack -G ZIP)
#   cmake --build --preset web && (cd build/web && cpack -G ZIP)

set(CPACK_PACKAGE_NAME orvexa)
set(CPACK_PACKAGE_VENDOR "Tamsworth")
set(CPACK_PACKAGE_CONTACT "Orvexa maintainers <orvexa@tamsworth.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Keyboard-driven OpenGL lesson on orienting a rigid body by its axis vectors")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Orvexa shows a square, a cube and an airplane in filled perspective,\n"
       "filled orthographic and wire-frame views, and turns them about their own\n"
       "roll, pitch and yaw axes or about the fixed axes of the universe, one\n"
       "fixed step per key press.")
set(CPACK_STRIP_FILES ON)

# The licence is LICENSE's text, in the form each package wants it.
set(ORVEXA_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVEXA_LICENSE})

if(EMSCRIPTEN)
  # The page and its script, which holds the WebAssembly: what any static web
  # server serves as they are, and what a browser runs opened from disk.
  install(FILES ${CMAKE_SOURCE_DIR}/app/web/index.html $<TARGET_FILE:orvexa>
          DESTINATION .)
  set(CPACK_STRIP_FILES OFF)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "orvexa-${PROJECT_VERSION}-web")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
  # The exe is linked statically and needs nothing beside it; the licence and
  # a few words on what it is go with it, with Windows' line endings so that
  # Notepad shows their lines.
  install(TARGETS orvexa RUNTIME DESTINATION .)
  configure_file(${ORVEXA_LICENSE} ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
  # A launcher beside the exe for each addition, to double-click:
  # orvexa-OPTION.cmd starts orvexa.exe --OPTION (and any more options given).
  function(orvexa_launcher option what)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/orvexa-${option}.cmd
         CONTENT "@rem Orvexa with ${what} (orvexa.exe --${option}).\n@start \"\" \"%~dp0orvexa.exe\" --${option} %*\n"
         NEWLINE_STYLE CRLF)
    install(FILES ${CMAKE_BINARY_DIR}/orvexa-${option}.cmd DESTINATION .)
  endfunction()
  orvexa_launcher(axes "the axes")
  orvexa_launcher(frame "the frame readout")
  orvexa_launcher(challenge "the challenge")
  orvexa_launcher(lesson "the lesson: the axes and the frame readout")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "orvexa-${PROJECT_VERSION}-windows-x64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  # The program itself is installed to bin by app/.
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/orvexa.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/orvexa.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  # What software centres list (AppStream): the program, its keys and its
  # pictures. A software centre shows a screenshot from its address, so the
  # pictures are named where the source tree is published.
  set(ORVEXA_APPSTREAM_ID invalid.tamsworth.orvexa)
  set(ORVEXA_SOURCE_URL "https://tamsworth.invalid/orvexa"
      CACHE STRING "Where the source tree is published (https), for the screenshots' addresses")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/orvexa.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/${ORVEXA_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${ORVEXA_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
  # The manual page, with the version filled in and the challenge's table
  # written from the program's own, compressed as Debian wants it (gzip -n:
  # no name or time stamp, so every build gives the same bytes).
  configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/orvexa.6.in ${CMAKE_BINARY_DIR}/orvexa.6.in
                 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/orvexa.6
    COMMAND orvexa_manual_table orvexa.6.in orvexa.6
    DEPENDS orvexa_manual_table ${CMAKE_BINARY_DIR}/orvexa.6.in
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/orvexa.6.gz
    COMMAND gzip -9nkf orvexa.6
    DEPENDS ${CMAKE_BINARY_DIR}/orvexa.6
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_custom_target(orvexa_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/orvexa.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/orvexa.6.gz DESTINATION share/man/man6)
  # The licence in Debian's machine-readable copyright format: the copyright
  # line becomes its own field and the permission text the licence's, each
  # line indented and each blank line a lone dot.
  file(READ ${ORVEXA_LICENSE} licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" found "${licence}")
  set(ORVEXA_COPYRIGHT "${CMAKE_MATCH_1}")
  string(FIND "${licence}" "Permission is hereby granted" start)
  if(NOT found OR start EQUAL -1)
    message(FATAL_ERROR "LICENSE holds no copyright line or no MIT permission text")
  endif()
  string(SUBSTRING "${licence}" ${start} -1 body)
  string(STRIP "${body}" body)
  string(REPLACE "\n\n" "\n.\n" body "${body}")
  string(REPLACE "\n" "\n " ORVEXA_LICENSE_BODY " ${body}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
  # The changelog a native package carries, compressed as the manual page is.
  configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_custom_target(orvexa_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
          DESTINATION share/doc/orvexa)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  # The shared libraries the program links (SDL2, FreeType, fontconfig, GL,
  # GLU, X11) become its dependencies. What it opens without linking is named here,
  # each for what goes wrong without it; tests/cli/install_check.py --package
  # checks the installed program against the list.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(ORVEXA_DEB_DEPENDS
      # the menu and the Instructions screen draw no text without a face for
      # "Times New Roman"; Liberation Serif is metric-compatible
      fonts-liberation
      # SDL opens libGL.so.1 itself for its GLX context (the program links
      # only libOpenGL), and libGL hands the calls to Mesa's GLX, which loads
      # Mesa's drivers, llvmpipe among them
      libgl1
      libglx-mesa0
      libgl1-mesa-dri)
  list(JOIN ORVEXA_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
  # The message boxes draw with the X server's core fonts: without them
  # no question or error box can show, on Xorg or XWayland alike. They belong
  # where the X server runs, which need not be this machine, so Debian has a
  # program recommend an X font package, never depend on it; apt installs
  # what is recommended unless told not to.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xfonts-base)
endif()

include(CPack)
