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
       "Orvexa shows a square, a cube and an airplane in filled perspective, filled orthographic\n"
       "and wire-frame views, and turns them about their own roll, pitch and yaw axes or about\n"
       "the fixed axes of the universe, one fixed step per key press.")
set(CPACK_STRIP_FILES ON)

if(EMSCRIPTEN)
  # The page and its script, which holds the WebAssembly: what any static web
  # server serves as they are, and what a browser runs opened from disk.
  install(FILES ${CMAKE_SOURCE_DIR}/compat/web/page/index.html $<TARGET_FILE:orvexa>
          DESTINATION .)
  set(CPACK_STRIP_FILES OFF)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "orvexa-${PROJECT_VERSION}-web")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
  # The exe is linked statically and needs nothing beside it.
  install(TARGETS orvexa RUNTIME DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "orvexa-${PROJECT_VERSION}-windows-x64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  # The program itself is installed to bin by compat/.
  install(FILES ${CMAKE_SOURCE_DIR}/tools/package/orvexa.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/tools/package/orvexa.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  # The manual page, with the version filled in, compressed as Debian wants
  # it (gzip -n: no name or time stamp, so every build gives the same bytes).
  configure_file(${CMAKE_SOURCE_DIR}/tools/package/orvexa.6.in ${CMAKE_BINARY_DIR}/orvexa.6 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/orvexa.6.gz
    COMMAND gzip -9nkf orvexa.6
    DEPENDS ${CMAKE_BINARY_DIR}/orvexa.6
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_custom_target(orvexa_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/orvexa.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/orvexa.6.gz DESTINATION share/man/man6)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  # The shared libraries the program links (SDL2, FreeType, fontconfig, GL,
  # GLU, X11) become its dependencies. What it opens without linking is named here,
  # each for what goes wrong without it; tools/install_check.py --package
  # checks the installed program against the list.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(ORVEXA_DEB_DEPENDS
      # the menu and the Instructions screen draw no text without a face for
      # "Times New Roman"; Liberation Serif is metric-compatible
      fonts-liberation
      # SDL's X11 message boxes draw with the X server's core fonts: without
      # them no question or error box can show, on Xorg or XWayland alike
      xfonts-base
      # SDL opens libGL.so.1 itself for its GLX context (the program links
      # only libOpenGL), and libGL hands the calls to Mesa's GLX, which loads
      # Mesa's drivers, llvmpipe among them
      libgl1
      libglx-mesa0
      libgl1-mesa-dri)
  list(JOIN ORVEXA_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()

include(CPack)
