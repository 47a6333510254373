#pragma once
// What an event tells a widget that draws its own pictures or acts when a box
// is left.
class QEvent;
class QWidget;

// Moved to a screen whose pixel ratio is not 'dessine', the one the widget's
// pictures were drawn for: they are to be drawn again.
bool autreratio(const QEvent* e, const QWidget* w, double dessine);

// The focus went to another control of the window. Switching to another
// program or opening a menu or the box's own context menu is no such move.
bool focusvraimentperdu(const QEvent* e);
