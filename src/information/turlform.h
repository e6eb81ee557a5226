#pragma once

#include <QDialog>

// The pages visited in the information window.
class Turlform : public QDialog
{
    Q_OBJECT
public:
    explicit Turlform(QWidget* ejer);
};

extern Turlform* urlform;
