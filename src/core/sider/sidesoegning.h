#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The full-text search of a structure's pages, without a window. A page is
// searched as raw text, markup included, for a whole word regardless of case.
namespace sidesoegning {

// Letters and digits of any script (Danish letters included) make up words;
// everything else (spaces, punctuation, markup characters) separates them.
bool erOrdtegn(QChar c);

// True when `ord` occurs in `tekst` as a whole word, comparing with Unicode
// case folding (so "Æ" finds "æ"). An empty word is never found.
bool indeholderOrd(QStringView tekst, QStringView ord);

// The text of a page file as the plain-text loader reads it: a byte-order
// mark selects the encoding, valid UTF-8 is UTF-8, anything else Windows-1252.
QString dekod(const QByteArray& bytes);

struct TResultat
{
    QStringList sider;      // file names without folder and extension
    bool afbrudt = false;   // a file could not be read; the search stopped there
};

// Searches every file directly in `mappe` (sub-folders are not entered) in
// name order, the order the original platform's file system lists them.
TResultat soeg(const QString& mappe, const QString& ord);

} // namespace sidesoegning
