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
  if(STROVIA_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# strovia_add_layer(<layer> [QT] [DEPENDS <lower layers>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                   [EXCLUDE <subfolder>...])
# One static library per layer folder, named strovia_<layer>, built from every
# .cpp file of the folder and its topic subfolders (and .ui/.qrc files with QT);
# headers are included as "<layer>/<file>.h". EXCLUDE leaves out subfolders
# that the folder builds as a library of their own.
function(strovia_add_layer layer)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  set(target strovia_${layer})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Still a link target, so the layers above reach the ones below through it.
    add_library(${target} INTERFACE)
    foreach(dep IN LISTS ARG_DEPENDS)
      target_link_libraries(${target} INTERFACE strovia_${dep})
    endforeach()
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  endif()
  if(ARG_QT)
    file(GLOB_RECURSE qt_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND sources ${qt_sources})
  endif()
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_library(${target} STATIC ${sources})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    strovia_qt_defaults(${target})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC strovia_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  strovia_target_defaults(${target})
endfunction()

# Qt's strictness switches for every target that uses Qt.
function(strovia_qt_defaults target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_URL_CAST_FROM_STRING QT_NO_FOREACH)
endfunction()

# strovia_add_test(<name> [QT_MAIN <Gui|Widgets>] [LIBS ...])
# One GoogleTest executable per folder, named test_<name>, built from every
# *_test.cpp of the folder (and its subfolders) and linked with strovia_<name>
# when that exists. QT_MAIN runs the tests inside a QGuiApplication or
# QApplication (offscreen platform). Each test case is registered with ctest.
function(strovia_add_test name)
  cmake_parse_arguments(ARG "" "QT_MAIN" "LIBS" ${ARGN})
  set(target test_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(name STREQUAL "cli")
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/run_cli.cpp)
  endif()
  if(ARG_QT_MAIN)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
  endif()
  add_executable(${target} ${sources})
  if(TARGET strovia_${name})
    target_link_libraries(${target} PRIVATE strovia_${name})
  endif()
  if(ARG_QT_MAIN)
    find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Test)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    strovia_qt_defaults(${target})
    if(ARG_QT_MAIN STREQUAL "Widgets")
      target_compile_definitions(${target} PRIVATE STROVIA_TEST_WIDGETS=1)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    STROVIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STROVIA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  strovia_target_defaults(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
