/*
 * Passes the parent widget on to TFunktioner and adds no members.
 */
#pragma once

#include "board/tfunktioner.h"

class TBrikflyt : public TFunktioner
{
    Q_OBJECT
public:
    explicit TBrikflyt(QWidget* ejer) : TFunktioner(ejer) {}
};
