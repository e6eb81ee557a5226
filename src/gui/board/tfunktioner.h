/*
 * Adds nothing to TBrikElement but its meta-object and inherited constructors.
 */
#pragma once

#include "board/tbrikelement.h"

class TFunktioner : public TBrikElement
{
    Q_OBJECT
public:
    using TBrikElement::TBrikElement;
};
