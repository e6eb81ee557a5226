#pragma once

// Positions for the core's tests, written as FEN.

#include "board/fen.h"
#include "board/stilling.h"

#include <QtGlobal>

// The position a FEN in a test gives; a FEN that does not read stops the test
// program, since every row after it would be meaningless.
inline TStilling fraFen(const QString& tekst)
{
    fen::TFen f;
    QString fejl;
    if (!fen::laes(tekst, f, &fejl))
        qFatal("FEN i testen kan ikke læses: %s", qPrintable(fejl));
    TStilling s;
    s.saetFelter(f.felter, f.tur);
    s.epX = f.epX;
    s.epY = f.epY;
    return s;
}

// The position as repetition counts it, from the rules: the FEN's first three
// fields, and the square of an en-passant capture when one is among the legal
// half-moves ("-" otherwise).
inline QString gentagelsesStilling(TStilling& s)
{
    QString ep = QStringLiteral("-");
    for (const TTraek& t : s.lovligeTraek())
        if (s.felt(t.fraX, t.fraY).briktype == u'B' && t.fraX != t.tilX && s.felt(t.tilX, t.tilY).briktype == u' ')
            ep = QStringLiteral("%1%2").arg(QChar(u'a' + t.tilX - 1)).arg(t.tilY);
    return fen::afSpil(s).section(u' ', 0, 2) + u' ' + ep;
}
