#include "board/tmuselement.h"

TMusElement::TMusElement(QWidget* ejer, TBraetVaert* vaert)
    : TBrikflyt(ejer, vaert)
{
}

bool TMusElement::erDerFlyttetBrikker() const
{
    return false;
}

bool TMusElement::autoSpilMuligt() const
{
    return false;
}
