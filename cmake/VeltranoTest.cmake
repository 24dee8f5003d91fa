# veltrano_add_test(<name> SOURCES <files...> LIBS <targets...> [DISPLAY])
#
# One Qt Test executable registered with CTest. Widget tests run on Qt's offscreen
# platform so they need no X server; tests marked DISPLAY check what a real X server
# shows (the title on the xcb platform, with and without GLX) and use the DISPLAY that
# the test script provides (Xvfb).
#
# Qt Test ends a test function after 300 s by default, and the longest ones (the lifecycle
# cycles, the storm) take a good part of that under the sanitizers on two cores: both
# time-outs are set far above what any test takes on a machine a third slower.
set(VELTRANO_TEST_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;QTEST_FUNCTION_TIMEOUT=900000")
function(veltrano_add_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test veltrano_test_support ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_DISPLAY)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${platform};${VELTRANO_TEST_ENVIRONMENT}"
    TIMEOUT 1800)
endfunction()
