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

// Lays out every standard data folder that does not exist yet, and keeps the
// files the program ships (the information structures) as new as the
// program: a shipped file is added when it is new to the data root and
// replaced when the data root holds an earlier shipped version of it. A file
// the user changed is never overwritten: the new version is written to
// "Nye udgaver" under the data root, and its path (relative to the root)
// goes into `nyeUdgaver`, once for each version. A file or structure the
// user removed stays removed. The record of what was shipped is the hidden
// file ".rundbordet-udlagt.txt" in the root. `udgave` names the program's
// build: when the same build went through the shipped files at the last
// start, they are not looked at again. Returns one line per folder or file
// that could not be made ("path: reason").
QStringList udlaegDatamapper(const QString& rod, QStringList* nyeUdgaver = nullptr, const QString& udgave = QString());

// The folders that a first start lays out, relative to the root, parents first.
QStringList standardDatamapper();

} // namespace platform
