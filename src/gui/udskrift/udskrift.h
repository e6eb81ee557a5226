#pragma once

#include <QString>

#include <memory>

class QTextDocument;
class TMusElement;
class TSpil;

// A game on paper: A4 pages with the game's data, its notation in Danish
// long or short form with comments, marks and side lines, a diagram after
// each half-move marked for one ($220), the evaluation graph when the game
// has evaluations, and page numbers; and a club score sheet. Both are text
// documents, so the printer, the print preview and a PDF file get the same.
namespace udskrift {

// What the page head says; empty fields are left out.
struct TSpilinfo
{
    QString hvid, sort, turnering, sted, dato, runde, resultat, aabning;
};

enum class TNotation { Lang, Kort };

std::unique_ptr<QTextDocument> spil(const TSpil& spil, const TSpilinfo& info, const TMusElement& braet,
                                    TNotation notation);
// 60 numbered rows of White's and Black's half-moves under the head; filled
// in with the game's main line (long notation) when `spil` has one.
std::unique_ptr<QTextDocument> notationsblanket(const TSpilinfo& info, const TSpil* spil);

// Writes a document as A4 pages to a PDF file; false with a Danish reason.
bool gemPdf(QTextDocument& dok, const QString& sti, QString* grund = nullptr);

// The Danish short notation of a half-move from the English SAN: "Sf3",
// "exd5", "e8=D", "0-0".
QString danskKort(const QString& san);

} // namespace udskrift
