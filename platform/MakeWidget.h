#pragma once
// A window's control as the windows create it: a widget with its object name and, for a
// control whose caption is a text of the language table, that string ID as its "Tag"
// (LocaliseForm puts the text in).
//
//   cbOK = MakeWidget<QPushButton>(this, "cbOK", 1210);
//   Text1 = MakeWidget<QLineEdit>(Frame1, "Text1");

#include <QString>
#include <QVariant>
#include <QWidget>

template <typename W>
W *MakeWidget(QWidget *parent, const char *name, int tag = 0)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tag != 0)
        w->setProperty("Tag", QString::number(tag));
    return w;
}
