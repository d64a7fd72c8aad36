# qelt_add_version_resource(<target> VERSION <a.b.c.d> [PRODUCT_VERSION <a.b.c.d>]
#                           [LANGUAGE <hex>] [CODEPAGE <hex>] [STRINGS <Name=Text>...])
# Gives a program or shared library a Windows version resource, so that
# GetFileVersionInfoW and VerQueryValueW read it as they read a Windows file's.
# After each link, versionres writes the VS_VERSIONINFO block (fixed part,
# translation LANGUAGE/CODEPAGE, default 0409/04B0, and one string table with
# STRINGS; FileVersion and ProductVersion default to the version numbers)
# and objcopy attaches it as the section .qelt.version. The section is not
# loaded into memory and survives strip. A text in STRINGS cannot hold ";".
function(qelt_add_version_resource target)
  cmake_parse_arguments(ARG "" "VERSION;PRODUCT_VERSION;LANGUAGE;CODEPAGE" "STRINGS" ${ARGN})
  if(NOT ARG_VERSION)
    message(FATAL_ERROR "qelt_add_version_resource(${target}): VERSION is required")
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "qelt_add_version_resource(${target}): no objcopy found")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type app)
  elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    set(file_type dll)
  else()
    message(FATAL_ERROR "qelt_add_version_resource(${target}): only programs and shared libraries carry one")
  endif()

  set(arguments --version ${ARG_VERSION} --file-type ${file_type})
  foreach(option PRODUCT_VERSION LANGUAGE CODEPAGE)
    if(ARG_${option})
      string(TOLOWER ${option} name)
      string(REPLACE "_" "-" name ${name})
      list(APPEND arguments --${name} ${ARG_${option}})
    endif()
  endforeach()
  foreach(text IN LISTS ARG_STRINGS)
    list(APPEND arguments --string ${text})
  endforeach()

  # The block is written and attached after every link: the arguments are
  # part of the link step's command, so changing them links again.
  set(block ${CMAKE_CURRENT_BINARY_DIR}/${target}.versioninfo)
  add_dependencies(${target} versionres)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND $<TARGET_FILE:versionres> ${arguments} --output ${block}
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.qelt.version --add-section=.qelt.version=${block}
            --set-section-flags=.qelt.version=readonly,contents $<TARGET_FILE:${target}>
    BYPRODUCTS ${block}
    COMMENT "Attaching version resource ${ARG_VERSION} to ${target}"
    VERBATIM)
endfunction()
