/*
 * Declares the rename dialog, with two edits for the name and its extension, Annuller and Omdøb
 * buttons, and the options file that holds its place and width.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Edits a file's name and extension separately; the caller renames.
class Trenameform : public QDialog
{
    Q_OBJECT
public:
    explicit Trenameform(QWidget* ejer);

    QString optfil;
    bool opstart = true;
    QLineEdit* filnavnEdit;
    QLineEdit* extEdit;
    QPushButton* annullerKnap;
    QPushButton* omdoebKnap;

    void hentRenameOpt();
    void gemRenameOpt();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
};

extern Trenameform* renameform;
