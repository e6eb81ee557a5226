#pragma once

#include "board/tgrundelement.h"

class TBrikElement : public TGrundElement
{
    Q_OBJECT
public:
    explicit TBrikElement(QWidget* ejer) : TGrundElement(ejer) {}
};
