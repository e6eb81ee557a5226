#pragma once

#include <QDialog>

// The autoplay interval; not modal, so a new value acts while autoplay runs.
class TintervalForm : public QDialog
{
    Q_OBJECT
public:
    explicit TintervalForm(QWidget* ejer);
};

extern TintervalForm* intervalForm;
