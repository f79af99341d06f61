# The header-only packages of the host (Boost.Math, nlohmann-json) for the
# browser build. A folder of the build tree holds links to their two header
# folders only, so no other header of the host's /usr/include (its C
# library's above all) can be found in place of Emscripten's own.
set(host_headers ${PROJECT_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder boost nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (Debian packages libboost-dev, nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()

# FindBoost checks the version in the folder it is given.
set(Boost_INCLUDE_DIR ${host_headers} CACHE PATH "Boost headers for the browser build" FORCE)
set(Boost_NO_BOOST_CMAKE ON)

# nlohmann-json's own package file would add the whole of /usr/include; a
# package file of ours names the folder above instead.
set(nlohmann_package ${PROJECT_BINARY_DIR}/host_packages/nlohmann_json)
file(WRITE ${nlohmann_package}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES ${host_headers})\n"
  "endif()\n")
file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake
  DESTINATION ${nlohmann_package})
set(nlohmann_json_DIR ${nlohmann_package} CACHE PATH "nlohmann-json for the browser build" FORCE)
