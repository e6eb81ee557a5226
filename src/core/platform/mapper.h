#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The data root that holds everything the program keeps. The environment
// variable RUNDBORDETMAPPE overrides the platform's default.
QString programDir();

// The login name of the user, or "Brugernavn" when none can be had (or when it
// could not serve as a folder name).
QString brugernavn();

// The user's settings folder: root, user name, "Egenskaber", ending with the
// separator. Creates nothing.
QString optDir();

// The standard data folders, full paths as the program uses them: the games
// folder without a final separator, the positions and solutions folders with one.
QString skakspilMappe();
QString opstillingsMappe();
QString loesningsMappe();

// Every folder the program works in, full paths, from one place: the
// window, the searches and the tests read them here. The names are the main
// window's own.
struct TDatamapper
{
    QString programDir;            // the data root
    QString Brugernavn;            // the user the settings belong to
    QString skakspilMappe;         // "Skakspil", no final separator
    QString skakOpenMappe;         // "Skakbog", with one
    QString strukturDir;           // "Struktur", without
    QString skakOpstillingsMappe;  // "Opstillinger", with one
    QString moveMappe;             // "Opstillinger/Løsninger", with one
    QString optDir;                // the user's "Egenskaber", with one
    QString optFilnavn;            // the settings file in it
};
TDatamapper datamapper();

// Makes the data root and the user's settings folder. False, with the folder
// and the reason, when one cannot be made: the program cannot work then.
bool opretBrugermapper(const TDatamapper& m, QString* mappe, QString* grund);

// Lays out every standard data folder that does not exist yet, from the data
// shipped inside the program. What exists is never touched. Returns one line
// per folder or file that could not be made ("folder: reason").
QStringList udlaegDatamapper(const QString& rod);

// The folders that a first start lays out, relative to the root, parents first.
QStringList standardDatamapper();

} // namespace platform
