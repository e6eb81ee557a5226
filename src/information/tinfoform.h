#pragma once

#include <QMainWindow>

// The information browser: a tree of topics and the topic's page.
class Tinfoform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tinfoform(QWidget* ejer);
};

extern Tinfoform* infoform;
