# redoubt_module(<target> <folder> [deps...])
# Builds every .cpp under <folder> into one static library. New source files are picked up
# when the build runs again, so adding a class never needs an edit here.
function(redoubt_module target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    # A folder whose first class is not written yet still gives a target others can link.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE redoubt_options nlohmann_json::nlohmann_json ${ARGN})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC redoubt_options nlohmann_json::nlohmann_json ${ARGN})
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
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
