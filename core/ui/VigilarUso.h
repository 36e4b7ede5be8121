#pragma once

// What the user does in a frame (the data frame, a solution window): a press
// of a mouse button or a key meant for any widget of it, whichever widget
// takes it. A click on a tab or a heading moves no focus, so the focus alone
// cannot tell which frame is in use.

#include <QEvent>

#include <functional>

class QWidget;

// usar(objetivo, tipo) runs for every press of a mouse button (a double
// click too) and every key (its shortcut check, QEvent::ShortcutOverride,
// and then its press) meant for marco or a widget of marco in its window,
// before that widget sees it; objetivo is the widget meant. Answering false
// swallows a press or a key press, which then reaches nothing; a shortcut
// check is never swallowed. The watch ends with marco.
void VigilarUso(QWidget& marco, std::function<bool(QWidget* objetivo, QEvent::Type tipo)> usar);
