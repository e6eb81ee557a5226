/*
 * Holds a fixed table of visual styles and applies one of them to the whole application. Each
 * entry carries its palette colours packed as 0xRRGGBB numbers, plus a small style sheet. saetStil
 * finds the entry by name and switches to Fusion on the first switch only, remembering that
 * style's standard palette. It then sets the palette built from the entry, or the standard one for
 * the all-zero entry, followed by the entry's sheet. g_aktuel records the applied name, which
 * aktuelStil returns and which turns a repeated call into a no-op.
 */
#include "vinduer/stilarter.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

struct TStil
{
    const char* navn;
    // Window, button, base, alternate base, text, highlight, highlighted text,
    // tool-tip base; zero means the plain palette.
    unsigned vindue, knap, basis, altBasis, tekst, fremhaev, fremhaevTekst, tipBasis;
    const char* ark;  // a small style sheet on top of the palette
};

// Tab bars shown as flat buttons keep a visible selected tab in every theme.
const TStil stile[] = {
    {"Windows", 0, 0, 0, 0, 0, 0, 0, 0, ""},
    {"Aqua Light Slate", 0xE4EAEE, 0xD3DDE4, 0xFFFFFF, 0xEEF3F6, 0x1E2A33, 0x3A9FB0, 0xFFFFFF, 0xF4FAFB,
     "QGroupBox{border:1px solid #9FB3C0;border-radius:4px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"},
    {"Iceberg Classico", 0xEDF3F8, 0xDDE8F1, 0xFFFFFF, 0xF3F8FC, 0x14263A, 0x4F86B8, 0xFFFFFF, 0xFAFCFE,
     "QGroupBox{border:1px solid #B5CADC;border-radius:3px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"},
    {"Lavender Classico", 0xE8E3F1, 0xD9D1EA, 0xFFFFFF, 0xF3F0F8, 0x261E38, 0x7A66B0, 0xFFFFFF, 0xF8F6FC,
     "QGroupBox{border:1px solid #B4A8D0;border-radius:3px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"},
    {"Sky", 0xDDEBF8, 0xC9DDF2, 0xFFFFFF, 0xEEF5FC, 0x0F2740, 0x3C7FCB, 0xFFFFFF, 0xF5FAFF,
     "QGroupBox{border:1px solid #8FB3DA;border-radius:4px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;color:#1D4F86;}"},
    {"Slate Classico", 0xCDD2D7, 0xBCC3CA, 0xF4F5F6, 0xE4E7EA, 0x1A1F24, 0x4C5E70, 0xFFFFFF, 0xEEF0F2,
     "QGroupBox{border:1px solid #8D979F;border-radius:2px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"},
    {"Smokey Quartz Kamri", 0x3C3537, 0x4A4244, 0x2A2426, 0x342D2F, 0xEEE6E2, 0xB38B78, 0x1C1718, 0x4A4244,
     "QGroupBox{border:1px solid #6E6265;border-radius:4px;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;color:#E2C9BD;}"},
    {"Windows10 Clear Day", 0xF3F3F3, 0xE6E6E6, 0xFFFFFF, 0xF7F7F7, 0x1A1A1A, 0x0078D7, 0xFFFFFF, 0xFFFFFF,
     "QGroupBox{border:1px solid #CCCCCC;margin-top:8px;}"
     "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"},
};

// Empty until the first successful saetStil.
QString g_aktuel;

QColor farve(unsigned rgb)
{
    // Unpacks 0xRRGGBB: for example 0x123456 gives red 18, green 52, blue 86.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QPalette palet(const TStil& s, const QPalette& standard)
{
    // Only the window colour is tested, so an entry whose window colour is zero gets the standard
    // palette.
    if (s.vindue == 0)
        return standard;
    // Starts from a fresh palette; roles not set below keep QPalette's defaults.
    QPalette p;
    const QColor vindue = farve(s.vindue), knap = farve(s.knap), basis = farve(s.basis), tekst = farve(s.tekst);
    p.setColor(QPalette::Window, vindue);
    p.setColor(QPalette::WindowText, tekst);
    p.setColor(QPalette::Base, basis);
    p.setColor(QPalette::AlternateBase, farve(s.altBasis));
    p.setColor(QPalette::Text, tekst);
    p.setColor(QPalette::Button, knap);
    p.setColor(QPalette::ButtonText, tekst);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, farve(s.fremhaev));
    p.setColor(QPalette::HighlightedText, farve(s.fremhaevTekst));
    p.setColor(QPalette::ToolTipBase, farve(s.tipBasis));
    p.setColor(QPalette::ToolTipText, tekst);
    p.setColor(QPalette::PlaceholderText, tekst.lighter(170));
    p.setColor(QPalette::Link, farve(s.fremhaev).darker(120));
    // The bevel shades are derived from the button colour, so frames match each theme.
    p.setColor(QPalette::Light, knap.lighter(130));
    p.setColor(QPalette::Midlight, knap.lighter(115));
    p.setColor(QPalette::Mid, knap.darker(130));
    p.setColor(QPalette::Dark, knap.darker(170));
    p.setColor(QPalette::Shadow, knap.darker(260));
    // Disabled text is lighter on dark windows (lightness below 128) and darker on light ones, so
    // it stays faded yet readable.
    const QColor graa = vindue.lightness() < 128 ? vindue.lighter(220) : vindue.darker(175);
    for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, graa);
    p.setColor(QPalette::Disabled, QPalette::Base, vindue);
    return p;
}

} // namespace

QStringList stilNavne()
{
    QStringList navne;
    for (const TStil& s : stile)
        navne.append(QString::fromLatin1(s.navn));
    return navne;
}

bool saetStil(const QString& navn)
{
    for (const TStil& s : stile) {
        if (navn != QLatin1String(s.navn))
            continue;
        // Setting the sheet again repolishes every widget, the larger part of
        // a start: the settings name the style set before the windows exist.
        if (navn == g_aktuel)
            return true;
        // Fusion is set once, and its standard palette is captured at that moment and reused
        // whenever the plain entry is chosen again.
        static QPalette standard;
        static bool foerste = true;
        if (foerste) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            standard = QApplication::style()->standardPalette();
            foerste = false;
        }
        QApplication::setPalette(palet(s, standard));
        qApp->setStyleSheet(QString::fromLatin1(s.ark));
        g_aktuel = navn;
        return true;
    }
    // An unknown name changes nothing, neither the palette, the sheet nor g_aktuel.
    return false;
}

QString aktuelStil()
{
    return g_aktuel;
}

} // namespace platform
