#pragma once

#include "testrod.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>


// Answers the next modal dialog once it is shown: `svar` gets the dialog and
// clicks or closes it. Fails the test if no dialog comes within the time.
void besvarDialog(std::function<void(QWidget*)> svar, int ventMs = 5000);

// Clicks the button with this objectName in the next modal dialog.
void klikIDialog(const QString& knapnavn);

// Expects a message box next; its text goes to *tekst, and OK is pressed.
void besvarBesked(QString* tekst);

// Waits until every scripted answer has been given.
bool alleDialogerBesvaret(int ventMs = 5000);


// Waits in a running event loop until `betingelse` holds. Unlike
// QTest::qWaitFor, which sleeps between its rounds, this keeps the embedded
// browser's work flowing on the main thread.
bool ventPaa(const std::function<bool()>& betingelse, int ventMs = 5000);

// Clicks a widget in its centre.
void klik(QWidget* w);

class TMusElement;

// The centre of a square ("e2") on the board as last painted.
QPoint feltMidte(const TMusElement& b, const QString& felt);
// A click on a square with the given button.
void klikFelt(TMusElement& b, const QString& felt, Qt::MouseButton knap = Qt::LeftButton);
// Plays half-moves written as in the game text ("e2-e4 Sg1-f3 e4xd5 0-0"),
// each as two clicks. False at the first one the board refuses, which then
// goes to *afvist.
bool spilTraek(TMusElement& b, const QString& traek, QString* afvist = nullptr);

// A control, action, timer, menu or image list of the running program's main
// window by its objectName. The dialogs are the main window's children too, so
// what lies in another window does not count; none, or more than one, fails the
// test (and gives nullptr).
QObject* vindueObjekt(const char* navn, const QMetaObject& type);

template <class T>
T* element(const char* navn)
{
    return qobject_cast<T*>(vindueObjekt(navn, T::staticMetaObject));
}

// The same on the running program's board, and its actions by name: the
// enabled rules are evaluated first, as the idle time would; an action that is
// then disabled fails the test.
void klikFelt(const QString& felt, Qt::MouseButton knap = Qt::LeftButton);
void spil(const QString& traek);
void udfoer(const char* navn);
bool aktiv(const char* navn);

// A modal dialog that no test asked to answer (besvarDialog) and that
// stays up for seconds fails the test and is closed, so a question the test
// did not expect shows as a failure naming it, not as a test that hangs.
void vogtUventedeDialoger();

#define RUNDBORDET_TEST_MAIN(Klasse)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        /* The offscreen screen is a 1920x1200 screen, as the windows are made for. */                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")              \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESTDATA "/skaerm.json");                               \
        TApplikation::forberedProces();                                                                                \
        TApplikation app(argc, argv);                                                                                  \
        vogtUventedeDialoger();                                                                                        \
        Klasse t;                                                                                                      \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }
