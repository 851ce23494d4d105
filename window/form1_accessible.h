#pragma once
// The main window as a screen reader finds it. The graphic controls are
// painted on the form and have no widgets of their own, so the form offers
// them as elements of its own: the two titles of the header, the move
// counter ("Nombre d'essais" and its value), the level selector ("Nombre de
// disques", a spin box from 3 to 6), the three bases (each described by the
// colours of its disks from the bottom up, or "vide"), the buttons by their
// captions, and the element that speaks the announcements (announcer.h).
//
// The emblem is left out: it is decoration and tells nothing of the game,
// and an element that changes every second would only be noise.

class QObject;
class QString;

namespace kavro {

class TForm1;

// Makes the main window's elements known to Qt's accessibility; once is
// enough for the program, more calls do nothing.
void installForm1Accessibility();

// The board has changed: the bases whose stacks read differently say so.
void stacksChanged(const TForm1& form);
// The move counter or the level selector shows another value.
void valueChanged(QObject* control);

}  // namespace kavro
