#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The one yes/no question window of the program. The caller replaces the
// lines of `info`, shows it modally and takes result 1 ("Ja") as yes.
class TspmForm : public QDialog
{
    Q_OBJECT
public:
    explicit TspmForm(QWidget* ejer);

    // The calling pattern in one step: clear, add the lines, show modally.
    int spoerg(const QStringList& linjer);
    bool spoergJa(const QStringList& linjer);

    QStringList linjer() const;

    QPlainTextEdit* info;
    QLabel* Image1;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void reject() override;
};

extern TspmForm* spmForm;
