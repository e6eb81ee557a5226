#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class TTomgang;

// The pages visited in the information window: its history list, shown and
// cleaned here. Only the window's size outlives the run.
class Turlform : public QDialog
{
    Q_OBJECT
public:
    explicit Turlform(QWidget* ejer);

    QLabel* overskriftLabel;
    QListWidget* urlListe;
    QPushButton* rensKnap;
    QPushButton* sletKnap;
    QPushButton* lukKnap;
    QStatusBar* infoBar;
    QAction* ArensDobbelt;
    QAction* AsletAlle;

    QString optfilnavn;

    void hentOpt();
    void gemOpt();

    void FormCreate();
    void FormActivate();
    void FormClose();
    void ArensDobbeltExecute();
    void ArensDobbeltUpdate();
    void AsletAlleExecute();
    void AsletAlleUpdate();
    void lukKnapClick();
    void urlListeDblClick();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TTomgang* m_tomgang;
};

extern Turlform* urlform;
