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
