# qelt_add_library(<target> SHARED|STATIC [DIR <folder>] [LINK <libs>...]
#                  [PRIVATE_LINK <libs>...])
# Builds every .c/.cpp/.h file of the calling folder (or of its subfolder
# <folder>) into one library. That folder is the library's public include
# directory; its private/ subfolder holds the headers it keeps to itself (see
# qelt_add_private_headers).
function(qelt_add_library target type)
  cmake_parse_arguments(ARG "" "DIR" "LINK;PRIVATE_LINK" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIR)
    set(dir ${dir}/${ARG_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.c ${dir}/*.cpp ${dir}/*.h)
  add_library(${target} ${type} ${sources})
  target_include_directories(${target} PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  qelt_add_private_headers(${target} ${dir})
  get_target_property(sources ${target} SOURCES)
  qelt_moc_new_headers(${target} ${sources})
endfunction()

# qelt_add_private_headers(<target> <folder>)
# The headers in <folder>/private are seen by the target's own sources only
# (a PRIVATE include directory). A test or fuzz program that looks inside the
# library links <target>internals, which adds them.
function(qelt_add_private_headers target dir)
  file(GLOB private_headers CONFIGURE_DEPENDS ${dir}/private/*.h)
  if(private_headers)
    target_sources(${target} PRIVATE ${private_headers})
    target_include_directories(${target} PRIVATE ${dir}/private)
    add_library(${target}internals INTERFACE)
    target_include_directories(${target}internals INTERFACE ${dir}/private)
    target_link_libraries(${target}internals INTERFACE ${target})
  endif()
endfunction()

# With Ninja, moc runs again only when a header it saw before changes, so a
# header added to an existing build tree would never be seen. When the list of
# headers changes, forget moc's last run so that it runs again.
function(qelt_moc_new_headers target)
  set(headers ${ARGN})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_headers.txt)
  set(previous "")
  if(EXISTS ${record})
    file(READ ${record} previous)
  endif()
  if(NOT previous STREQUAL "${headers}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${record} "${headers}")
  endif()
endfunction()

# qelt_add_gtest(<target> [APP NONE|CORE|GUI] [LINK <libs>...] [SOURCES <files>...])
# One GoogleTest program from every .cpp of the calling folder (or SOURCES).
# Each test runs in its own process with its own temporary directory.
#   NONE: no application object (the test creates what it needs)
#   CORE: a QCoreApplication exists during the tests (the default)
#   GUI:  a QApplication on the offscreen platform
function(qelt_add_gtest target)
  cmake_parse_arguments(ARG "" "APP" "LINK;SOURCES" ${ARGN})
  if(NOT ARG_APP)
    set(ARG_APP CORE)
  endif()
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  string(TOLOWER ${ARG_APP} app)
  add_executable(${target} ${sources})
  qelt_moc_new_headers(${target} ${sources})
  target_link_libraries(${target} PRIVATE qelttestsupport qelttestmain_${app} ${ARG_LINK}
    GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
