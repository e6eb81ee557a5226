#pragma once

// What the tests of the core share. They link the core alone and run without
// a window system.

#include "testrod.h"

#include <QCoreApplication>
#include <QTest>

#define RUNDBORDET_KERNETEST_MAIN(Klasse)                                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        Klasse t;                                                                                                      \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }
