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
#
# The sanitizer runtime of GCC 13 and older can take a block of a thread's dynamic TLS for
# one with the header that glibc before 2.25 put in front of it, when the block happens to
# start 16 bytes into a page, and record a range read from the two words before it. The
# leak check at exit then reads that range and dies ("Tracer caught signal 11"): a
# rare failure after every test function passed. Not intercepting __tls_get_addr records
# no such ranges; the leak check still scans every thread's stack and static TLS.
set(VELTRANO_SANITIZER_OPTIONS
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set(VELTRANO_TEST_ENVIRONMENT "${VELTRANO_SANITIZER_OPTIONS};QTEST_FUNCTION_TIMEOUT=900000")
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
