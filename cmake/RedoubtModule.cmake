# redoubt_module(<target> <folder> [deps...] [EXCLUDE <subfolder>...])
# Builds every .cpp under <folder> into one static library, leaving out the subfolders that are
# layers of their own. New source files are picked up when the build runs again, so adding a
# class never needs an edit here.
function(redoubt_module target folder)
  cmake_parse_arguments(PARSE_ARGV 2 module "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded ${module_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(NOT sources)
    # A folder whose first class is not written yet still gives a target others can link.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE redoubt_options nlohmann_json::nlohmann_json ${module_UNPARSED_ARGUMENTS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC redoubt_options nlohmann_json::nlohmann_json ${module_UNPARSED_ARGUMENTS})
endfunction()

# redoubt_test_suite(<target> <folder> [deps...])
# One GoogleTest program per source folder, each test registered with CTest.
function(redoubt_test_suite target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE redoubt_options GTest::gtest GTest::gtest_main GTest::gmock ${ARGN})
  # Each build tree keeps its tests' scratch folders apart from every other tree's, so two
  # checkouts (or a debug and a release build) testing at once never share a folder.
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/)
  file(MAKE_DIRECTORY ${scratch})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "TEST_TMPDIR=${scratch}")
endfunction()
