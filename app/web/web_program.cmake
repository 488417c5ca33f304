# A program on compat/web's Windows calls, as a page's script beside its page
# (the program's index.html here, the benchmark's own page; compat/web/web.h
# names the element ids a page must have). Its loop
# runs as written, Asyncify suspending it wherever it gives the browser its
# turn (each frame, each message box, each full-screen request). The
# WebAssembly is embedded in the script: a page opened from disk (file://)
# may not fetch a file beside it, but may load a script beside it.
function(orvexa_web_program name page)
  target_link_libraries(${name} PRIVATE ${ORVEXA_SYSTEM} orvexa_compat_web)
  orvexa_warnings(${name})
  # Windows reads a pointer below 0x10000 as a class atom: data starts above.
  target_link_options(
    ${name} PRIVATE -sGLOBAL_BASE=131072 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web
    -sMODULARIZE=0 -sEXPORT_NAME=Module -sALLOW_MEMORY_GROWTH=0 -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sEXIT_RUNTIME=0 -sTOTAL_STACK=1048576
    -sSINGLE_FILE=1)
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  get_filename_component(page_name ${page} NAME)
  # The page is copied when the script is linked: a change to the page alone
  # links it again, so the copy is never stale.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${page})
  add_custom_command(
    TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} $<TARGET_FILE_DIR:${name}>/${page_name}
    COMMENT "The page beside ${name}.js")
endfunction()
