# Qt Test suites run offscreen with no display. Each suite links the libraries under test, Qt Test
# and the message recorder, and gets fresh settings, state and runtime folders under the build
# tree, so no test touches the user's own files and the suites can run in parallel. LOCALE runs the
# suite under that locale (C.UTF-8 unless given); ENVIRONMENT adds variables, such as a scale.
# PROGRAM runs the program of an earlier suite instead of building the same sources again, where
# only the locale or the environment differs.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
set(TINTOVAR_LEAK_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.txt)
set(TINTOVAR_FRESH_SANDBOX ${CMAKE_CURRENT_LIST_DIR}/fresh_sandbox.cmake)

# A suite given a LOCALE runs through under_locale.sh, which fails it, saying why, where the C
# library cannot set that locale: under C it would test nothing.
set(TINTOVAR_UNDER_LOCALE ${CMAKE_CURRENT_LIST_DIR}/under_locale.sh)

function(add_qt_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 SUITE "" "LOCALE;PROGRAM" "SOURCES;LIBRARIES;ENVIRONMENT")
    if(NOT SUITE_PROGRAM)
        set(SUITE_PROGRAM ${name})
        add_executable(${name} ${SUITE_SOURCES})
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PRIVATE Qt6::Test tintovar_testing_messages
                              ${SUITE_LIBRARIES})
        target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                   ${PROJECT_SOURCE_DIR}/tests/support)
    endif()
    set(command $<TARGET_FILE:${SUITE_PROGRAM}>)
    if(SUITE_LOCALE)
        set(command ${TINTOVAR_UNDER_LOCALE} ${SUITE_LOCALE} $<TARGET_FILE:${SUITE_PROGRAM}>)
    else()
        set(SUITE_LOCALE C.UTF-8)
    endif()

    set(sandbox ${CMAKE_CURRENT_BINARY_DIR}/sandbox/${name})
    add_test(NAME ${name}_sandbox
             COMMAND ${CMAKE_COMMAND} -DSANDBOX=${sandbox} -P ${TINTOVAR_FRESH_SANDBOX})
    set_tests_properties(${name}_sandbox PROPERTIES FIXTURES_SETUP ${name}_sandbox)
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED ${name}_sandbox
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${sandbox}/runtime;XDG_CONFIG_HOME=${sandbox}/config;XDG_STATE_HOME=${sandbox}/state;LC_ALL=${SUITE_LOCALE};LANG=${SUITE_LOCALE};LSAN_OPTIONS=suppressions=${TINTOVAR_LEAK_SUPPRESSIONS}:print_suppressions=0;${SUITE_ENVIRONMENT}")
endfunction()
