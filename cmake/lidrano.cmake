# Helpers that keep each folder's CMakeLists.txt to one call.

set(LIDRANO_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# Every library and every test program takes the same Qt modules, so that all of them share
# one precompiled header (same macros, same flags) instead of building one each: the headers of
# Qt and of the standard library are read once per build, not once per file.
set(LIDRANO_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)
set(LIDRANO_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QObject> <QtCore/QPointer>
  <QtCore/QRegularExpression> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
  <QtGui/QColor> <QtGui/QFont> <QtGui/QFontMetricsF> <QtGui/QImage> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
  <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QMainWindow> <QtWidgets/QMdiArea>
  <QtWidgets/QMdiSubWindow> <QtWidgets/QMenu> <QtWidgets/QMenuBar> <QtWidgets/QPushButton>
  <QtWidgets/QWidget>)

# Unity builds: each library and test program is compiled as a few large files that include
# several of its sources, so that the precompiled header, the inline code of Qt and GoogleTest and
# the templates they instantiate are loaded and compiled once per batch, not once per source.
# Sources of one folder then share a translation unit, so a name local to one file (a static
# function, a struct in an anonymous namespace) must not clash with a local name of another file
# of the same folder: give such names a name of their own (see docs/building.md). A source that
# cannot share (for example one that defines macros others must not see) is kept out with
#   set_source_files_properties(file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# after the folder's lid_library/lid_test call. -DLIDRANO_UNITY=OFF builds file by file.
option(LIDRANO_UNITY "Compile the libraries and tests in unity batches" ON)
set(LIDRANO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a library")
# Test sources share more (GoogleTest's and the fixtures' inline code): larger batches compile it
# fewer times.
set(LIDRANO_TEST_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of a test program")

function(lid_unity target)
  if(LIDRANO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LIDRANO_UNITY_BATCH})
    # GCC takes an included source for a header and warns when a class of it derives from a type
    # of an anonymous namespace (a test fixture), which is sound in a source of its own.
    # (clang, which builds the fuzz targets, has no such warning and refuses the option.)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

add_library(lid_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_compile_options(lid_pch PRIVATE ${LIDRANO_WARNINGS})
target_link_libraries(lid_pch PRIVATE ${LIDRANO_QT})
target_precompile_headers(lid_pch PRIVATE ${LIDRANO_PCH_HEADERS})

# lid_library(<target> [DEPS <targets>...])
# Builds every .cpp and .h of the calling folder into a static library.
function(lid_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${LIDRANO_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${LIDRANO_QT})
  target_precompile_headers(${target} REUSE_FROM lid_pch)
  lid_unity(${target})
endfunction()

# The test programs' shared precompiled header: the library one, GoogleTest and QtTest.
# QtTest is taken without the per-program macros its CMake target adds (they name each test's
# folder and would make every program's header different); no test reads them.
function(lid_test_pch)
  add_library(lid_qttest INTERFACE)
  get_target_property(qttest_inc Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(lid_qttest SYSTEM INTERFACE ${qttest_inc})
  target_compile_definitions(lid_qttest INTERFACE QT_TESTLIB_LIB)
  target_link_libraries(lid_qttest INTERFACE $<TARGET_FILE:Qt6::Test> ${LIDRANO_QT})
  add_library(lid_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_compile_options(lid_test_pch PRIVATE ${LIDRANO_WARNINGS})
  target_link_libraries(lid_test_pch PRIVATE ${LIDRANO_QT} lid_qttest GTest::gtest GTest::gmock)
  target_precompile_headers(lid_test_pch PRIVATE ${LIDRANO_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
                            <QtTest/QTest>)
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
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock ${LIDRANO_QT} lid_qttest)
  target_precompile_headers(${target} REUSE_FROM lid_test_pch)
  lid_unity(${target})
  if(LIDRANO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${LIDRANO_TEST_UNITY_BATCH})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    TIMEOUT 300)
endfunction()
