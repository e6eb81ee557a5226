#pragma once

#include "board/skaktyper.h"

// The chess state the board control owns, kept apart from the widget so the
// rules, the history and the game text work without a window.
struct TSpildata
{
    TskakF skakF;
    QList<skakmoves> moveHvid;
    QList<skakmoves> moveSort;
    QString moves;
    int maxMoves = 6;
    int xFra = 0;
    int xTil = 0;
    int yFra = 0;
    int yTil = 0;
    TSynsvinkel tur = hvid;
    bool ErSkak = false;
    bool ErMat = false;
    bool opgivet = false;
    bool remis = false;
    int moveCount = 1;
    bool passant = false;
    bool rokadeLang = false;
    bool rokadeKort = false;
    bool infoUdskrevet = false;
    bool brikPlaceres = false;
    QChar oBriktype = u' ';
    TSynsvinkel oBrikfarve = hvid;
    bool oFlyttet = false;

    TSpildata();

    skakfelter& felt(int x, int y) { return skakF[size_t(feltIndex(x, y))]; }
    const skakfelter& felt(int x, int y) const { return skakF[size_t(feltIndex(x, y))]; }

    // Move 1, White to move, no flags, both histories of length 1.
    void nulstilSpil();
    // Colours and letters of the 32 start squares; nothing else.
    void placerStartbrikker();
    // Every square empty, unmoved and named.
    void rydBraet();
    // The image index of the piece on (x, y), or -1.
    int brikBilledIndex(int x, int y) const;

    // "a" -> 1 ... "h" -> 8; anything else (capitals too) 0.
    static int bogstavTilKolonne(QChar ch);
    static QString feltnavnFor(int x, int y);
};
