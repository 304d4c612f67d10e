# Common compile settings for every Strovia target.
function(strovia_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(DEFINED ENV{CI})
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(STROVIA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# strovia_add_layer(<layer> [DEPENDS <lower layers>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per layer folder, named strovia_<layer>, built from every
# .cpp file of the folder; headers are included as "<layer>/<file>.h".
function(strovia_add_layer layer)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(target strovia_${layer})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC strovia_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  strovia_target_defaults(${target})
endfunction()

# strovia_add_test(<name> [LIBS ...])
# One GoogleTest executable per folder, named test_<name>, built from every
# *_test.cpp of the folder and linked with strovia_<name> when that exists.
# Each test case is registered with ctest.
function(strovia_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target test_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(name STREQUAL "cli")
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/run_cli.cpp)
  endif()
  add_executable(${target} ${sources})
  if(TARGET strovia_${name})
    target_link_libraries(${target} PRIVATE strovia_${name})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    STROVIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STROVIA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  strovia_target_defaults(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
