#include "vinduer/tombrydendeafkrydsning.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int tekstFlag = Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

TOmbrydendeAfkrydsning::TOmbrydendeAfkrydsning(const QString& tekst, QWidget* ejer)
    : QCheckBox(tekst, ejer)
{
    // The height follows the width; a fixed height would hold it to one line.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

QStyleOptionButton TOmbrydendeAfkrydsning::valg() const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    return o;
}

int TOmbrydendeAfkrydsning::rammeBredde() const
{
    const QStyleOptionButton o = valg();
    return style()->sizeFromContents(QStyle::CT_CheckBox, &o, QSize(0, fontMetrics().height()), this).width();
}

QSize TOmbrydendeAfkrydsning::minimumSizeHint() const
{
    // Narrow enough for the longest word; a word is never broken.
    int ord = 0;
    const QString tekst = text().remove(u'&');
    for (const QString& w : tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ord = qMax(ord, fontMetrics().horizontalAdvance(w));
    const int bredde = qMin(rammeBredde() + ord, sizeHint().width());
    return QSize(bredde, heightForWidth(bredde));
}

bool TOmbrydendeAfkrydsning::hasHeightForWidth() const
{
    return true;
}

int TOmbrydendeAfkrydsning::heightForWidth(int bredde) const
{
    const QSize enkelt = sizeHint();
    if (bredde >= enkelt.width())
        return enkelt.height();
    const int tekstBredde = qMax(1, bredde - rammeBredde());
    const QRect linjer = fontMetrics().boundingRect(QRect(0, 0, tekstBredde, 100000), tekstFlag, text());
    const QStyleOptionButton o = valg();
    return qMax(enkelt.height(),
                style()->sizeFromContents(QStyle::CT_CheckBox, &o, QSize(tekstBredde, linjer.height()), this).height());
}

void TOmbrydendeAfkrydsning::paintEvent(QPaintEvent* e)
{
    if (width() >= sizeHint().width()) {
        QCheckBox::paintEvent(e);
        return;
    }
    // The indicator stands beside the first line, as on one line; the
    // caption runs on below it.
    QStylePainter p(this);
    QStyleOptionButton o = valg();
    o.rect.setHeight(sizeHint().height());
    const QRect indhold = style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this);
    const QString tekst = o.text;
    o.text.clear();
    p.drawControl(QStyle::CE_CheckBox, o);
    const int top = qMax(0, (o.rect.height() - fontMetrics().height()) / 2);
    const QRect felt(indhold.left(), top, width() - indhold.left(), height() - top);
    style()->drawItemText(&p, felt, int(Qt::AlignLeft | Qt::AlignTop) | tekstFlag, palette(), isEnabled(), tekst,
                          QPalette::WindowText);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tombrydendeafkrydsning.cpp"
