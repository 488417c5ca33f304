# One library per layer, each with its sources and headers listed.
#
#   orvexa_layer(<target> <folder> [INTERFACE] SOURCES ... HEADERS ... PRIVATE_HEADERS ...)
#
# A layer's headers are reached as "<folder>/<name>.h" through an include
# root of its own, which holds a forwarding header for each listed header and
# nothing else. HEADERS are in the public root, given to whoever links the
# layer; PRIVATE_HEADERS in a private root, for the layer's own sources. No
# target gets the source tree itself as a root, so a header of a layer that a
# target does not link is not found: an include that runs against the arrows
# fails to build.
function(orvexa_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "INTERFACE" "" "SOURCES;HEADERS;PRIVATE_HEADERS")
  set(public_root ${CMAKE_BINARY_DIR}/include/${target})
  set(private_root ${CMAKE_BINARY_DIR}/include/${target}.private)
  foreach(kind public private)
    set(root ${${kind}_root})
    if(kind STREQUAL public)
      set(headers ${arg_HEADERS})
    else()
      set(headers ${arg_PRIVATE_HEADERS})
    endif()
    set(wanted "")
    foreach(header ${headers})
      set(real ${CMAKE_SOURCE_DIR}/${folder}/${header})
      if(NOT EXISTS ${real})
        message(FATAL_ERROR "${target}: no header ${folder}/${header}")
      endif()
      # Written only when it changes, so a new configure rebuilds nothing.
      # No guard of its own: a list read more than once (win_calls.h,
      # gl_calls.h) is read through it each time; every other header guards
      # itself.
      file(CONFIGURE OUTPUT ${root}/${folder}/${header}
           CONTENT "#include \"${real}\"\n" @ONLY)
      list(APPEND wanted ${root}/${folder}/${header})
    endforeach()
    # A header taken off the list leaves the root too.
    file(GLOB_RECURSE present ${root}/*)
    foreach(file ${present})
      if(NOT file IN_LIST wanted)
        file(REMOVE ${file})
      endif()
    endforeach()
  endforeach()

  if(arg_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${public_root})
    return()
  endif()
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${public_root})
  if(arg_PRIVATE_HEADERS)
    target_include_directories(${target} PRIVATE ${private_root})
  endif()
  orvexa_warnings(${target})
endfunction()
