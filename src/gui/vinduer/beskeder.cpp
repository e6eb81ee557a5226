/*
 * Shows the program's modal message boxes. One helper builds a box with an icon, the program's
 * title and an OK button, centres it on the primary screen and runs it; the public functions only
 * choose the icon and the Danish text. skrivLinjerEllerVis writes through TTekstfil and shows the
 * write-failure box when that fails.
 */
#include "vinduer/beskeder.h"

#include "platform/tekstfil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace platform {

namespace {

void vis(QMessageBox::Icon ikon, const QString& tekst)
{
    QMessageBox boks(ikon, QStringLiteral("Rundbordet"), tekst, QMessageBox::Ok);
    boks.setObjectName(QStringLiteral("besked"));
    boks.button(QMessageBox::Ok)->setObjectName(QStringLiteral("okKnap"));
    // The box is sized before frameGeometry() is read, so the centring uses its final size.
    boks.adjustSize();
    // Without a primary screen the box keeps its default position.
    if (QScreen* skaerm = QGuiApplication::primaryScreen()) {
        QRect r = boks.frameGeometry();
        r.moveCenter(skaerm->availableGeometry().center());
        boks.move(r.topLeft());
    }
    boks.exec();
}

} // namespace

void visBesked(const QString& tekst)
{
    vis(QMessageBox::Information, tekst);
}

bool skrivLinjerEllerVis(const QString& sti, const QStringList& linjer)
{
    QString grund;
    if (TTekstfil::skrivLinjer(sti, linjer, &grund))
        return true;
    visSkrivefejl(sti, grund);
    return false;
}

void visSkrivefejl(const QString& sti, const QString& grund)
{
    vis(QMessageBox::Warning,
        QStringLiteral("Filen \"%1\" kunne ikke gemmes.\n\n%2\n\nDen tidligere udgave af filen er uændret.")
            .arg(QDir::toNativeSeparators(sti), grund));
}

void visLaesefejl(const QString& sti, const QString& grund)
{
    vis(QMessageBox::Warning,
        QStringLiteral("Filen \"%1\" kunne ikke læses.\n\n%2").arg(QDir::toNativeSeparators(sti), grund));
}

void visFejlrapport(const QString& tekst)
{
    vis(QMessageBox::Critical,
        QStringLiteral("Der opstod en uventet fejl:\n\n%1\n\nProgrammet fortsætter.").arg(tekst));
}

} // namespace platform
