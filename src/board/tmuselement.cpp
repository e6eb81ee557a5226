#include "board/tmuselement.h"

TMusElement::TMusElement(QWidget* ejer)
    : TBrikflyt(ejer)
{
}

void TMusElement::StartOpstillingen(TSynsvinkel aFarve)
{
    FSynsvinkel = aFarve;
    FSpilLoaded = false;
    update();
}

bool TMusElement::erDerFlyttetBrikker() const
{
    return false;
}

bool TMusElement::autoSpilMuligt() const
{
    return false;
}
