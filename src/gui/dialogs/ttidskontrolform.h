#pragma once

#include "main/ur.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A time control of one's own: the time, what each half-move adds or how
// long it is delayed, a second stage, and a different time for Black.
// A field that cannot be used is named in the form, which stays open.
class TTidskontrolForm : public QDialog
{
    Q_OBJECT
public:
    TTidskontrolForm(const TTidskontrol& k, QWidget* ejer);

    // The control chosen, after OK.
    TTidskontrol kontrol() const { return m_kontrol; }

    QLineEdit* tidEdit;
    QLineEdit* tilaegEdit;
    QComboBox* forsinkelseBox;
    QLineEdit* etapeTraekEdit;
    QLineEdit* etapeTidEdit;
    QLineEdit* tidSortEdit;
    QLabel* fejlLabel;
    QPushButton* okKnap;
    QPushButton* annullerKnap;

private:
    void ok();

    TTidskontrol m_kontrol;
};
