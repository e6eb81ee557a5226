#pragma once

#include <QDialog>

// The program's own dialog for choosing a file to save to or load from.
class Tgemhentform : public QDialog
{
    Q_OBJECT
public:
    explicit Tgemhentform(QWidget* ejer);
};

extern Tgemhentform* gemhentform;
