#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TOpNed;

// The autoplay interval; not modal, so a new value acts while autoplay runs.
class TintervalForm : public QDialog
{
    Q_OBJECT
public:
    // The interval in milliseconds that the autoplay timer has at creation.
    TintervalForm(QWidget* ejer, int intervalMs);

    bool startOp = true;
    QLineEdit* minEdit;
    TOpNed* minUD;
    QLineEdit* sekEdit;
    TOpNed* sekUD;
    QPushButton* valKnap;
    QLabel* infoLabel;

    void valKnapClick();

signals:
    // The interval chosen, in milliseconds.
    void intervalValgt(int ms);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate(int intervalMs);
    void minUDClick();
    void sekUDClick();
};

extern TintervalForm* intervalForm;
