#pragma once
// The window's announcements: a short text that a screen reader speaks as
// soon as it is set (a disk taken up, put back, moved or refused). Nothing
// of it shows on the screen; it lives in the accessibility tree only, as a
// notification element of the window (form1_accessible.h).

#include <QObject>
#include <QString>

namespace kavro {

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QObject* form);

    // The last announcement; empty before the first.
    QString text() const { return text_; }
    // Sets the text and tells the screen reader, even when the text is the
    // same as the last one (the same move made twice is said twice).
    void announce(const QString& text);

private:
    QString text_;
};

}  // namespace kavro
