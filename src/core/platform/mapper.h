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

// Lays out every standard data folder that does not exist yet, from the data
// shipped inside the program. What exists is never touched. Returns one line
// per folder or file that could not be made ("folder: reason").
QStringList udlaegDatamapper(const QString& rod);

// The folders that a first start lays out, relative to the root, parents first.
QStringList standardDatamapper();

} // namespace platform
