# veltrano_include_root(<target> [AS <path>] [FILES <headers...>])
#
# Gives <target> an include root of its own, in the build tree, in which only its folder
# is to be seen: a file includes "widgets/TrackBar.h" only if its target links the target
# that owns widgets/. With a root holding the whole source tree, a header of any layer
# could be included from any other and the link would fail, or worse succeed by chance,
# far from the include that is wrong.
#
# The folder is seen under its own name, or under AS (tests/support); with FILES only
# those headers of it are seen, for a target that offers a single header of a folder.
function(veltrano_include_root target)
  cmake_parse_arguments(ARG "" "AS" "FILES" ${ARGN})
  if(ARG_AS)
    set(seen_as ${ARG_AS})
  else()
    get_filename_component(seen_as ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${seen_as} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(ARG_FILES)
    file(MAKE_DIRECTORY ${root}/${seen_as})
    foreach(header IN LISTS ARG_FILES)
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${seen_as}/${header}
           SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${seen_as} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Links <target> to <library> even when <target> calls nothing in it: a library that does
# its work by being loaded (accessibility installs itself) would otherwise be dropped by
# the linker's --as-needed, the default on Debian.
set(CMAKE_LINK_LIBRARY_USING_LOADED
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_LOADED_SUPPORTED TRUE)
