# Shared build helpers for the Orvane libraries, their tests and benchmarks.

set(ORVANE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

include(GNUInstallDirs)

# A private runtime directory keeps QStandardPaths quiet in headless runs.
set(ORVANE_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/test-runtime")
file(MAKE_DIRECTORY "${ORVANE_TEST_RUNTIME_DIR}")
file(CHMOD "${ORVANE_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Every test runs headless, with the sanitizers' options and suppressions.
# Freed memory is filled in every build: an object freed inside a signal and
# read afterwards by Qt's own (uninstrumented) code then crashes the test
# instead of reading intact memory from the sanitizer's quarantine or the heap.
# glibc leaves a freed block that goes to its per-thread cache (those of up to
# 1032 bytes) unfilled: the cache is turned off.
set(ORVANE_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "XDG_RUNTIME_DIR=${ORVANE_TEST_RUNTIME_DIR}"
    "QT_LOGGING_RULES=qt.qpa.*=false"
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:max_free_fill_size=1048576:free_fill_byte=202"
    "GLIBC_TUNABLES=glibc.malloc.perturb=170:glibc.malloc.tcache_count=0"
    "LSAN_OPTIONS=suppressions=${ORVANE_SOURCE_ROOT}/scripts/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    # Qt Test's own watchdog ends a test function after five minutes, which a
    # sweep under the sanitizers may need on a machine of two cores; CTest's
    # timeout (ten minutes a program) bounds a test that hangs, and the
    # watchdog, just before it, still prints where it hung.
    "QTEST_FUNCTION_TIMEOUT=570000")

# The receiver sweeps run their scenarios thousands of times, looking for
# objects freed by a receiver and read afterwards. Stack-use-after-return
# detection, which every other test keeps, would cost them a third of their
# time and finds nothing a receiver provokes. A smaller quarantine keeps their
# processes (forked once per scenario) small, which saves a sixth of their time
# on page faults; what they look for is read within the same event, long before
# 32 MB more is freed.
set(ORVANE_SWEEP_TEST_ENVIRONMENT ${ORVANE_TEST_ENVIRONMENT})
list(TRANSFORM ORVANE_SWEEP_TEST_ENVIRONMENT REPLACE
     "detect_stack_use_after_return=1" "detect_stack_use_after_return=0:quarantine_size_mb=32")

# orvane_sweep_tests(<test> ...): tests that run receiver sweeps. They are
# the longest: a cost makes CTest start them first in a fresh tree too (it
# has no timings of earlier runs there), so that none runs alone at the end.
function(orvane_sweep_tests)
    foreach(name IN LISTS ARGN)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORVANE_SWEEP_TEST_ENVIRONMENT}" COST 100)
    endforeach()
endfunction()

# orvane_add_library(<target> EXPORT_DEFINE <macro> [SOURCES ...])
# A shared library with hidden visibility and strict Qt defines; EXPORT_DEFINE
# is defined while the library itself is compiled, so that its global header
# chooses Q_DECL_EXPORT over Q_DECL_IMPORT.
function(orvane_add_library target)
    cmake_parse_arguments(ARG "" "EXPORT_DEFINE" "SOURCES" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    if(ORVANE_UNITY_BUILD)
        # Sources are added to the target after this call too. A deferred
        # call reads its arguments when it runs: the name is spelled out now.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL orvane_compile_in_batches [[${target}]])")
    endif()
    target_compile_definitions(${target}
        PRIVATE ${ARG_EXPORT_DEFINE}
                QT_NO_KEYWORDS
                QT_NO_FOREACH
                QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    if(ORVANE_BUILD_TESTS OR ORVANE_BUILD_DEMO)
        # Private classes are exported for the unit tests, and for the demo,
        # whose docking page shows the drop guides of a drag it drives.
        target_compile_definitions(${target} PUBLIC $<BUILD_INTERFACE:ORVANE_BUILD_AUTOTESTS>)
    endif()
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        # The libraries find each other wherever they are installed together.
        INSTALL_RPATH "$ORIGIN")
endfunction()

# orvane_compile_in_batches(<target>)
# Most of a compile is parsing Qt's headers again: the target's own sources
# are compiled in batches of 16, each a source in the build tree that
# includes its members. The members are named by relative path (CMake's unity
# build names them by absolute path), so that the compiler cache, which hashes
# file contents, still hits in a clone in another folder.
function(orvane_compile_in_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(dir "${binary_dir}/${target}_batches")
    set(members "")
    set(batches "")
    set(content "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        get_source_file_property(generated "${path}" GENERATED)
        if(generated)
            continue()
        endif()
        file(RELATIVE_PATH relative "${dir}" "${path}")
        string(APPEND content "#include \"${relative}\"\n")
        list(APPEND members "${path}")
        list(LENGTH members total)
        math(EXPR full "${total} % 16")
        if(full EQUAL 0)
            list(LENGTH batches index)
            file(CONFIGURE OUTPUT "${dir}/batch${index}.cpp" CONTENT "${content}")
            list(APPEND batches "${dir}/batch${index}.cpp")
            set(content "")
        endif()
    endforeach()
    if(NOT content STREQUAL "")
        list(LENGTH batches index)
        file(CONFIGURE OUTPUT "${dir}/batch${index}.cpp" CONTENT "${content}")
        list(APPEND batches "${dir}/batch${index}.cpp")
    endif()
    set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
endfunction()

# orvane_install_library(<target> <component> [HEADERS ...])
# Installs a library with its public headers (by default every header among
# its sources except the private _p.h ones) flat in include/<target>, and
# exports it as Orvane::<component> of the Orvane package. Call it last in the
# library's folder, once its include folders and links are set.
function(orvane_install_library target component)
    cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
    add_library(Orvane::${component} ALIAS ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${component})

    # Source-tree include folders stay out of the installed package.
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
        set(wrapped "")
        foreach(dir IN LISTS dirs)
            if(dir MATCHES "^\\$<")
                list(APPEND wrapped "${dir}")
            else()
                list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
            endif()
        endforeach()
        set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
    endif()

    set(headers ${ARG_HEADERS})
    if(NOT ARG_HEADERS)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(file IN LISTS sources)
            if(file MATCHES "\\.h$" AND NOT file MATCHES "_p\\.h$")
                cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${source_dir}")
                list(APPEND headers "${file}")
            endif()
        endforeach()
    endif()

    set(include_dir "${CMAKE_INSTALL_INCLUDEDIR}/${target}")
    target_include_directories(${target} INTERFACE "$<INSTALL_INTERFACE:${include_dir}>")
    install(TARGETS ${target} EXPORT OrvaneTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${headers} DESTINATION "${include_dir}")
endfunction()

# orvane_test_library()
# Qt Test without the absolute source and build folders that Qt6::Test puts on
# every compile line: with them, each checkout compiles its tests afresh
# instead of reusing the compiler cache. Our tests find no data through
# QFINDTESTDATA, so nothing needs those folders.
# Qt6::Test must be found in every folder that links it: the target is local
# to the folder that found it.
function(orvane_test_library)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    if(TARGET OrvaneTestLib)
        return()
    endif()
    add_library(OrvaneTestLib INTERFACE)
    target_link_libraries(OrvaneTestLib INTERFACE "$<TARGET_LINKER_FILE:Qt6::Test>" Qt6::Core)
    target_include_directories(OrvaneTestLib SYSTEM INTERFACE
        "$<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>")
    target_compile_definitions(OrvaneTestLib INTERFACE QT_TESTLIB_LIB)
    # Header-only helpers that the tests of several libraries share; a test
    # links it to find them.
    add_library(OrvaneTestSupport INTERFACE)
    target_include_directories(OrvaneTestSupport INTERFACE "${ORVANE_SOURCE_ROOT}/tests/support")
endfunction()

# Labels every test of the calling folder with the library it belongs to
# (the first folder below the source root), so that `ctest -L grid` runs the
# grid's tests alone, those registered with add_test() included. Deferred to
# the end of the folder, once, by the first orvane_add_test() there.
function(_orvane_label_folder_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    file(RELATIVE_PATH relative "${ORVANE_SOURCE_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/.*" "" label "${relative}")
    if(tests AND label)
        set_property(TEST ${tests} APPEND PROPERTY LABELS ${label})
    endif()
endfunction()

# The compile settings every test shares (a precompiled header must be made
# with the options it is used with). `data_dir`: the test's data folder,
# given relative to the folder CTest runs it in; none for the precompiled
# header, whose users may each define it as they like.
function(_orvane_test_compile_settings target)
    cmake_parse_arguments(ARG "NO_DATA_DIR" "" "" ${ARGN})
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_FOREACH)
    if(NOT ARG_NO_DATA_DIR)
        file(RELATIVE_PATH data_dir "${CMAKE_CURRENT_BINARY_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/data")
        target_compile_definitions(${target} PRIVATE ORVANE_TEST_DATA_DIR="${data_dir}")
    endif()
    if(ORVANE_SANITIZE)
        # The undefined-behaviour checks belong in the libraries, where they
        # stay; in the test code itself they cost a fifth of its compile time.
        # AddressSanitizer stays on everywhere. Optimising test code, which
        # runs once, costs another quarter and saves nothing measurable.
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined,float-cast-overflow -O0)
        if(ORVANE_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            # Coverage is for the fuzzer to follow the libraries, not the tests.
            target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
        endif()
    endif()
endfunction()

# Qt's headers take more than half of a test's compile time. With
# ORVANE_PRECOMPILED_TEST_HEADERS, the tests share one precompiled header of
# them, parsed once. The compiler cache cannot reuse an object compiled
# against a precompiled header in another checkout (the header records where
# it was made), so scripts/test turns this on only while the cache is empty.
function(_orvane_test_precompiled_headers target)
    set(pch orvane_test_precompiled_headers)
    if(NOT TARGET ${pch})
        find_package(Qt6 REQUIRED COMPONENTS Widgets)
        add_library(${pch} OBJECT "${ORVANE_SOURCE_ROOT}/tests/support/precompiled.cpp")
        target_link_libraries(${pch} PRIVATE OrvaneTestLib Qt6::Widgets)
        _orvane_test_compile_settings(${pch} NO_DATA_DIR)
        target_precompile_headers(${pch} PRIVATE <QtTest/QtTest> <QtWidgets/QtWidgets>)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# orvane_add_test(<name> SOURCES ... [LIBRARIES ...])
# A Qt Test executable registered with CTest, run headless. The test's data
# folder is given relative to the folder CTest runs it in, for the same reason.
function(orvane_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    orvane_test_library()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE OrvaneTestLib ${ARG_LIBRARIES})
    _orvane_test_compile_settings(${name})
    if(ORVANE_PRECOMPILED_TEST_HEADERS)
        _orvane_test_precompiled_headers(${name})
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    get_property(labelled DIRECTORY PROPERTY ORVANE_TESTS_LABELLED)
    if(NOT labelled)
        set_property(DIRECTORY PROPERTY ORVANE_TESTS_LABELLED TRUE)
        cmake_language(DEFER CALL _orvane_label_folder_tests)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "${ORVANE_TEST_ENVIRONMENT}")
endfunction()

# orvane_add_fuzzer(<name> SOURCES ... [LIBRARIES ...])
# A libFuzzer target; it needs clang and is skipped with a note otherwise.
# scripts/fuzz builds the targets with the sanitizers in their own build
# directory and runs each for a fixed budget.
function(orvane_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(STATUS "${name} skipped: libFuzzer targets need clang")
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    # The devices of the tests' support folder (a fuzz tree builds no tests).
    target_include_directories(${name} PRIVATE "${ORVANE_SOURCE_ROOT}/tests/support")
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS QT_NO_FOREACH)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# orvane_add_benchmark(<name> SOURCES ... [LIBRARIES ...])
function(orvane_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    orvane_test_library()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${ORVANE_SOURCE_ROOT}/bench/common")
    target_link_libraries(${name} PRIVATE OrvaneTestLib ${ARG_LIBRARIES})
    if(ORVANE_SANITIZE)
        # A sanitizer build only checks that the benchmarks compile; timing
        # them is the optimised build's task.
        target_compile_options(${name} PRIVATE -fno-sanitize=all)
    endif()
    if(ORVANE_PRECOMPILED_TEST_HEADERS)
        # As the tests', with the benchmarks' own options.
        set(pch orvane_bench_precompiled_headers)
        if(NOT TARGET ${pch})
            find_package(Qt6 REQUIRED COMPONENTS Widgets)
            add_library(${pch} OBJECT "${ORVANE_SOURCE_ROOT}/tests/support/precompiled.cpp")
            target_link_libraries(${pch} PRIVATE OrvaneTestLib Qt6::Widgets)
            if(ORVANE_SANITIZE)
                target_compile_options(${pch} PRIVATE -fno-sanitize=all)
            endif()
            target_precompile_headers(${pch} PRIVATE <QtTest/QtTest> <QtWidgets/QtWidgets>)
        endif()
        target_precompile_headers(${name} REUSE_FROM ${pch})
    endif()
    # scripts/bench runs <build>/bench/<name>, whatever folder defines it.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    set_property(GLOBAL APPEND PROPERTY ORVANE_BENCHMARKS ${name})
endfunction()
