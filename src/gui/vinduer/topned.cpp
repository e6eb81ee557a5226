#include "vinduer/topned.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TOpNed::TOpNed(const QString& navn, QLineEdit* edit, int min, int max, QWidget* ejer)
    : QWidget(ejer)
    , m_edit(edit)
    , m_min(min)
    , m_max(max)
    , m_position(min)
{
    setObjectName(navn);
    m_op = new QToolButton(this);
    m_op->setObjectName(navn + QStringLiteral("Op"));
    m_op->setArrowType(Qt::UpArrow);
    m_ned = new QToolButton(this);
    m_ned->setObjectName(navn + QStringLiteral("Ned"));
    m_ned->setArrowType(Qt::DownArrow);
    for (QToolButton* k : {m_op, m_ned}) {
        k->setFixedSize(18, 11);
        k->setAutoRepeat(true);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_op);
    l->addWidget(m_ned);
    connect(m_op, &QToolButton::clicked, this, [this] { trin(1); });
    connect(m_ned, &QToolButton::clicked, this, [this] { trin(-1); });
}

void TOpNed::setPosition(int v)
{
    m_position = qBound(m_min, v, m_max);
    m_edit->setText(QString::number(m_position));
}

void TOpNed::trin(int retning)
{
    // The arrows start from what the edit shows, as far as the range allows.
    bool ok = false;
    const int vist = m_edit->text().toInt(&ok);
    if (ok)
        m_position = qBound(m_min, vist, m_max);
    setPosition(m_position + retning);
    emit klikket();
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_topned.cpp"
