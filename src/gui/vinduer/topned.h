#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control bound to an edit: its arrows step a position within a
// range and write it into the edit. What is typed into the edit is not
// limited by the range; the owner decides what to make of it.
class TOpNed : public QWidget
{
    Q_OBJECT
public:
    TOpNed(const QString& navn, QLineEdit* edit, int min, int max, QWidget* ejer = nullptr);

    int Position() const { return m_position; }
    // Sets the position (within the range) and writes it into the edit.
    void setPosition(int v);

    QToolButton* op() const { return m_op; }
    QToolButton* ned() const { return m_ned; }

signals:
    // After an arrow was clicked and the position written.
    void klikket();

private:
    void trin(int retning);

    QLineEdit* m_edit;
    QToolButton* m_op;
    QToolButton* m_ned;
    int m_min, m_max, m_position;
};
