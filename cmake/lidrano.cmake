# Helpers that keep each folder's CMakeLists.txt to one call.

set(LIDRANO_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# lid_library(<target> [DEPS <targets>...] [PCH])
# Builds every .cpp and .h of the calling folder into a static library.
function(lid_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${LIDRANO_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${target} PRIVATE <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <string> <vector> <memory>)
endfunction()

# lid_test(<target> DEPS <targets>...)
# One GoogleTest program from every .cpp of the calling folder, registered in CTest.
# Tests run with the offscreen Qt platform (the locale, time zone and sanitizer options are
# set by scripts/test.sh); each test program gets a fresh data folder (tests/support/test_main.cpp)
# so that no test sees the user's settings or another test's files.
function(lid_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${target} PRIVATE ${LIDRANO_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QtCore/QString>)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    TIMEOUT 300)
endfunction()
