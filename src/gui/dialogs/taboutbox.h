#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// A standard about box, created at start and never shown by the program.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* ejer);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
};

extern TAboutBox* AboutBox;
