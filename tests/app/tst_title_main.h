#pragma once

// What QTEST_MAIN does, except that under the leak checker the leaks are looked for as
// soon as the tests are done: at exit the system's OpenGL driver is unloaded before the
// checker runs, and what it still holds then can no longer be told apart from what the
// program holds. tst_title_lsan.supp names the system libraries whose leftovers are not
// the program's to free.

#include <QApplication>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

template <typename TestObject>
int RunTitleTest(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TestObject test;
    const int failures = QTest::qExec(&test, argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    return failures;
}
