#pragma once

#include <QString>

namespace platform {

// The program compares "without regard to case" by folding only the letters
// A to Z; "Æ", "Ø" and "Å" stay as they are.
inline QString smaaAZ(QString s)
{
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return s;
}

inline bool ensAZ(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    return smaaAZ(a) == smaaAZ(b);
}

inline bool indeholderAZ(const QString& hoestak, const QString& naal)
{
    return smaaAZ(hoestak).contains(smaaAZ(naal));
}

} // namespace platform
