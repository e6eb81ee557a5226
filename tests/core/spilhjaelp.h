#pragma once

#include "main/spil.h"

#include <QString>

// Plays typed half-moves ("e2-e4", "Sf3", "0-0") through the game object;
// stops at the first one the game refuses.
inline bool spilTraek(TSpil& s, const QString& traek, QString* grund = nullptr)
{
    for (const QString& tekst : traek.split(u' ', Qt::SkipEmptyParts)) {
        TStilling p = s.stilling();
        TTraek t;
        if (!p.fraTekst(tekst, t, nullptr, grund) || !s.udfoer(t, grund))
            return false;
    }
    return true;
}
