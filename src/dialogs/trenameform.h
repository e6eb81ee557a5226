#pragma once

#include <QDialog>

// Edits a file's name and extension separately; the caller renames.
class Trenameform : public QDialog
{
    Q_OBJECT
public:
    explicit Trenameform(QWidget* ejer);
};

extern Trenameform* renameform;
