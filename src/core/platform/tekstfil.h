#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A text file handled as a whole list of lines, the way every text file of the
// program (games, opening book, settings, structures) is read and written.
//
// Reading accepts CR, LF and CR LF. A byte-order mark selects UTF-8, UTF-16 LE
// or UTF-16 BE; without one, valid UTF-8 holding a non-ASCII character is
// UTF-8, anything else Windows-1252. Writing ends every line with CR LF, in the
// encoding the file was read in, so a file always goes back the way it came.
// Every write is atomic: the old file stays as it was if anything fails.
class TTekstfil
{
public:
    enum class Kodning { Windows1252, Utf8, Utf16LE, Utf16BE };

    QStringList linjer;
    Kodning kodning = Kodning::Windows1252;
    bool medMaerke = false;  // byte-order mark

    // A new file: Windows-1252 unless its text holds a character that
    // Windows-1252 cannot, then UTF-8 with a mark, so nothing typed is lost.
    static TTekstfil ny(const QStringList& linjer);

    static TTekstfil fraBytes(const QByteArray& bytes);
    QByteArray tilBytes() const;

    // Reads a file; false with a Danish reason when it cannot be read.
    static bool laes(const QString& sti, TTekstfil& fil, QString* grund = nullptr);
    // Writes atomically; false with a Danish reason, the old file untouched.
    bool skriv(const QString& sti, QString* grund = nullptr) const;

    // The lines of a file, or an empty list when it is missing or unreadable.
    static QStringList laesLinjer(const QString& sti);
    // Replaces the lines of an existing file keeping its encoding, or creates a
    // new one; false with a Danish reason, the old file untouched.
    static bool skrivLinjer(const QString& sti, const QStringList& linjer, QString* grund = nullptr);

    static bool kanSkrivesSom1252(const QString& tekst);
    static QString fra1252(const QByteArray& bytes);
    static QByteArray til1252(const QString& tekst);
};
