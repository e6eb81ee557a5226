/*
 * Adds nothing to TFunktioner but its meta-object and inherited constructors.
 */
#pragma once

#include "board/tfunktioner.h"

class TBrikflyt : public TFunktioner
{
    Q_OBJECT
public:
    using TFunktioner::TFunktioner;
};
