# waitline_library(<target> [QT] [EXCLUDE <files...>] LINKS <deps...>)
# The one way a folder of the source tree becomes a target: a static library of every .cpp/.h in
# the calling folder but the EXCLUDE ones (a program's main.cpp), its includes named from the
# project root ("case/CaseFile.h"). Several people add files to one folder, so the sources are
# globbed instead of listed. A folder without sources yet still gives a target. QT runs moc.
function(waitline_library target)
  cmake_parse_arguments(ARG "QT" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources MATCHES "\\.cpp")
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_placeholder.cpp)
    file(WRITE ${placeholder} "// no sources yet\n")
    list(APPEND sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # With Ninja the moc step only reruns when a file it saw before changes, so a header newly
    # added to the target (by the glob, and as well when listed by hand) would never be moc'ed in
    # an existing build folder: CMake 3.25 still links without its moc code. When the list of
    # sources changes, drop the step's timestamp so that it runs again.
    set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(old_listing "")
    if(EXISTS ${listing_file})
      file(READ ${listing_file} old_listing)
    endif()
    if(NOT old_listing STREQUAL "${sources}")
      file(WRITE ${listing_file} "${sources}")
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
  endif()
endfunction()
