/*
 * Makes a password box show a chosen character by giving that one box a proxy style that answers
 * two hints and passes the rest on.
 */
#include "MaskedEdit.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class MaskStyle : public QProxyStyle
{
public:
    explicit MaskStyle(QChar mask)
        : m_mask(mask)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        // No delay: a typed character is masked at once.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

} // namespace

void setMaskCharacter(QLineEdit *edit, QChar mask)
{
    auto *style = new MaskStyle(mask);
    // setStyle does not take ownership, so the box is made the parent.
    style->setParent(edit);
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}
