#include "platform/help_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <QStringView>
#include <QTextDocumentFragment>
#include <cerrno>
#include <optional>

#include "platform/application.h"

namespace platform {

namespace {

// The file is scanned by hand rather than with regular expressions, whose
// match limit made a long topic (some ten million characters) look like no
// topic at all. Names and tags are matched without regard to case; a word
// character is an ASCII letter, a digit or "_", a blank one of " \t\n\v\f\r".

bool isWordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

// Comments are dropped before anything is looked for, so that a section or a
// marker written inside a comment counts for nothing. A comment runs from
// "<!--" to the first "-->" after it; one that never ends is left as it is.
QString withoutComments(const QString& html) {
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = html.indexOf(u"<!--", from);
        if (open < 0) break;
        const qsizetype close = html.indexOf(u"-->", open + 4);
        if (close < 0) break;
        out += QStringView(html).mid(from, open - from);
        from = close + 3;
    }
    out += QStringView(html).mid(from);
    return out;
}

struct Element {
    // What the opening tag holds after its name.
    QStringView attributes;
    QStringView content;
    // Just after the closing tag.
    qsizetype end = 0;
};

// The first element <name ...>content</name> that starts at or after
// `from`: the name followed by no word character, the opening tag ending at
// the first ">", the content at the first "</name" followed by blanks and
// ">". Elements of one name are not nested.
std::optional<Element> nextElement(QStringView html, QStringView name, qsizetype from) {
    const QString open = u'<' + name.toString();
    const QString close = QStringLiteral("</") + name.toString();
    for (qsizetype at = html.indexOf(open, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(open, at + 1, Qt::CaseInsensitive)) {
        const qsizetype afterName = at + open.size();
        if (afterName < html.size() && isWordCharacter(html[afterName])) continue;
        const qsizetype tagEnd = html.indexOf(u'>', afterName);
        // Without an end to this tag, or a closing tag after it, no later
        // element can have one either.
        if (tagEnd < 0) return std::nullopt;
        for (qsizetype c = html.indexOf(close, tagEnd + 1, Qt::CaseInsensitive); c >= 0;
             c = html.indexOf(close, c + 1, Qt::CaseInsensitive)) {
            const qsizetype last = skipBlanks(html, c + close.size());
            if (last < html.size() && html[last] == u'>')
                return Element{html.mid(afterName, tagEnd - afterName),
                               html.mid(tagEnd + 1, c - tagEnd - 1), last + 1};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Where the value of the attribute `name` begins in a tag's attributes: just
// after `name`, blanks, "=" and blanks, the attribute's name standing as a
// word of its own; -1 when there is no such attribute. `from` goes on
// looking after an earlier find.
qsizetype attributeValue(QStringView attributes, QStringView name, qsizetype from = 0) {
    for (qsizetype at = attributes.indexOf(name, from, Qt::CaseInsensitive); at >= 0;
         at = attributes.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        if (at > 0 && isWordCharacter(attributes[at - 1])) continue;
        qsizetype p = skipBlanks(attributes, at + name.size());
        if (p >= attributes.size() || attributes[p] != u'=') continue;
        return skipBlanks(attributes, p + 1);
    }
    return -1;
}

// The id of a section: the first id="..." or id='...' of its tag.
std::optional<QString> sectionId(QStringView attributes) {
    for (qsizetype p = attributeValue(attributes, u"id"); p >= 0;
         p = attributeValue(attributes, u"id", p)) {
        if (p >= attributes.size()) break;
        const QChar quote = attributes[p];
        if (quote != u'"' && quote != u'\'') continue;
        const qsizetype end = attributes.indexOf(quote, p + 1);
        if (end >= 0) return attributes.mid(p + 1, end - p - 1).toString();
    }
    return std::nullopt;
}

// Whether a <meta> tag of the file names it as a help file: its name is
// "kavro-help", quoted or not.
bool hasHelpMarker(QStringView html) {
    constexpr QStringView kMarker = u"kavro-help";
    for (qsizetype at = html.indexOf(u"<meta", 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(u"<meta", at + 1, Qt::CaseInsensitive)) {
        const qsizetype afterName = at + 5;
        if (afterName < html.size() && isWordCharacter(html[afterName])) continue;
        qsizetype tagEnd = html.indexOf(u'>', afterName);
        if (tagEnd < 0) tagEnd = html.size();
        const QStringView tag = html.mid(afterName, tagEnd - afterName);
        for (qsizetype p = attributeValue(tag, u"name"); p >= 0;
             p = attributeValue(tag, u"name", p)) {
            if (p < tag.size() && (tag[p] == u'"' || tag[p] == u'\'')) ++p;
            const qsizetype after = p + kMarker.size();
            if (tag.mid(p).startsWith(kMarker, Qt::CaseInsensitive) &&
                (after >= tag.size() || !isWordCharacter(tag[after])))
                return true;
        }
    }
    return false;
}

QString plainText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The path as the player would type it, between French quotation marks.
QString quoted(const QByteArray& path) {
    return QStringLiteral("\u00AB\u00A0%1\u00A0\u00BB").arg(DisplayPath(path));
}

// Reads the whole file at `fd`, a regular file, into `bytes`; false when it
// cannot be read or holds more than `limit` bytes (`tooLarge` then says so).
bool readAtMost(int fd, qint64 limit, QByteArray& bytes, bool& tooLarge) {
    tooLarge = false;
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + n > limit) {
            tooLarge = true;
            return false;
        }
        bytes.append(chunk, n);
    }
}

}  // namespace

HelpDocument HelpDocument::load(const QByteArray& path) {
    HelpDocument doc;
    doc.path_ = path;
    if (path.isEmpty()) return doc;
    // A bare name would be looked for in the current folder, which plays no part.
    if (!path.startsWith('/')) {
        doc.status_ = Status::NoFolder;
        return doc;
    }

    // The kind of file is looked at before it is opened, as opening a device
    // can do something of its own; and again once it is open, in case the
    // name was given to something else meanwhile. Opening does not wait for
    // a pipe's writer.
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        doc.status_ = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        return doc;
    }
    if (S_ISDIR(info.st_mode)) {
        doc.status_ = Status::Unreadable;
        return doc;
    }
    if (!S_ISREG(info.st_mode)) {
        doc.status_ = Status::NotAFile;
        return doc;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        doc.status_ = errno == ENOENT ? Status::Missing : Status::Unreadable;
        return doc;
    }
    QByteArray bytes;
    bool tooLarge = false;
    bool read = false;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
        doc.status_ = Status::Unreadable;
    else if (!S_ISREG(info.st_mode))
        doc.status_ = Status::NotAFile;
    else if (info.st_size > kMaxFileBytes)
        doc.status_ = Status::TooLarge;
    else if (!(read = readAtMost(fd, kMaxFileBytes, bytes, tooLarge)))
        doc.status_ = tooLarge ? Status::TooLarge : Status::Unreadable;
    ::close(fd);
    if (!read) return doc;
    return parse(path, bytes);
}

HelpDocument HelpDocument::parse(const QByteArray& path, const QByteArray& bytes) {
    HelpDocument doc;
    doc.path_ = path;
    doc.status_ = Status::NotHelp;

    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (text.trimmed().isEmpty()) {
        doc.status_ = Status::Empty;
        return doc;
    }
    // A NUL byte is valid UTF-8 but never part of a text file.
    if (decoder.hasError() || bytes.contains('\0')) return doc;

    const QString html = withoutComments(text);
    if (!hasHelpMarker(html)) return doc;

    for (qsizetype from = 0;;) {
        const std::optional<Element> section = nextElement(html, u"section", from);
        if (!section) break;
        from = section->end;
        const std::optional<QString> id = sectionId(section->attributes);
        if (!id) continue;
        const QString name = id->trimmed();
        // The first of two topics with one name wins, as a link can reach only one.
        if (name.isEmpty() || doc.find(name)) continue;
        doc.topics_.push_back({name, section->content.toString()});
    }
    if (doc.topics_.empty()) return doc;

    if (const std::optional<Element> title = nextElement(html, u"title", 0))
        doc.title_ = plainText(title->content.toString());
    for (qsizetype from = 0;;) {
        const std::optional<Element> style = nextElement(html, u"style", from);
        if (!style) break;
        doc.style_ += style->content;
        from = style->end;
    }

    doc.text_ = text;
    doc.status_ = Status::Ok;
    return doc;
}

QString HelpDocument::errorText() const {
    switch (status_) {
        case Status::Ok:
            return {};
        case Status::NoFile:
            return QStringLiteral("Aucun fichier d'aide n'a été indiqué.");
        case Status::NoFolder:
            return QStringLiteral(
                       "Le dossier du programme n'a pas pu être déterminé ; le fichier d'aide %1, "
                       "qui doit s'y trouver, ne peut donc pas être ouvert.")
                .arg(quoted(path_));
        case Status::Missing:
            return QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(quoted(path_));
        case Status::Unreadable:
            return QStringLiteral("Le fichier d'aide %1 ne peut pas être lu.").arg(quoted(path_));
        case Status::NotAFile:
            return QStringLiteral("Le fichier d'aide %1 n'est pas un fichier ordinaire.")
                .arg(quoted(path_));
        case Status::TooLarge:
            return QStringLiteral("Le fichier d'aide %1 est trop volumineux (plus de %2 Mio).")
                .arg(quoted(path_))
                .arg(kMaxFileBytes / (1024 * 1024));
        case Status::Empty:
            return QStringLiteral("Le fichier d'aide %1 est vide.").arg(quoted(path_));
        case Status::NotHelp:
            return QStringLiteral("Le fichier %1 n'est pas un fichier d'aide valide.")
                .arg(quoted(path_));
    }
    return {};
}

const HelpDocument::Topic* HelpDocument::find(const QString& id) const {
    for (const Topic& t : topics_)
        if (t.id == id) return &t;
    return nullptr;
}

QStringList HelpDocument::topicIds() const {
    QStringList ids;
    for (const Topic& t : topics_) ids << t.id;
    return ids;
}

bool HelpDocument::hasTopic(const QString& id) const {
    return find(id) != nullptr;
}

QString HelpDocument::contentsTopic() const {
    return topics_.empty() ? QString() : topics_[0].id;
}

QString HelpDocument::topicBody(const QString& id) const {
    const Topic* t = find(id);
    return t ? t->body : QString();
}

QString HelpDocument::pageHtml(const QString& id) const {
    const Topic* t = find(id);
    if (!t) return {};
    return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
        .arg(style_, t->body);
}

}  // namespace platform
