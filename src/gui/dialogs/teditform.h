#pragma once

#include <QWidget>

class QPlainTextEdit;

// Never shown: its plain-text editor is the buffer the information search
// loads each page into.
class Teditform : public QWidget
{
    Q_OBJECT
public:
    explicit Teditform(QWidget* ejer);

    QPlainTextEdit* RE;
};

extern Teditform* editform;
