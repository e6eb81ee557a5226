/*
 * Adds nothing to TBrikElement; only passes the parent widget on.
 */
#pragma once

#include "board/tbrikelement.h"

class TFunktioner : public TBrikElement
{
    Q_OBJECT
public:
    explicit TFunktioner(QWidget* ejer) : TBrikElement(ejer) {}
};
