#include "platform/help_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <cerrno>
#include <optional>

#include "platform/application.h"

namespace platform {

namespace {

constexpr auto kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// Comments are dropped before anything is looked for, so that a section or a
// marker written inside a comment counts for nothing.
QString withoutComments(const QString& html) {
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), kOptions);
    QString out = html;
    out.remove(comment);
    return out;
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
    static const QRegularExpression marker(
        QStringLiteral(R"(<meta\b[^>]*\bname\s*=\s*["']?kavro-help\b)"), kOptions);
    if (!marker.match(html).hasMatch()) return doc;

    static const QRegularExpression section(
        QStringLiteral(R"(<section\b([^>]*)>(.*?)</section\s*>)"), kOptions);
    static const QRegularExpression idAttribute(
        QStringLiteral(R"re(\bid\s*=\s*(?:"([^"]*)"|'([^']*)'))re"), kOptions);
    for (auto it = section.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRegularExpressionMatch id = idAttribute.match(m.captured(1));
        if (!id.hasMatch()) continue;
        const QString name = (id.captured(1) + id.captured(2)).trimmed();
        // The first of two topics with one name wins, as a link can reach only one.
        if (name.isEmpty() || doc.find(name)) continue;
        doc.topics_.push_back({name, m.captured(2)});
    }
    if (doc.topics_.empty()) return doc;

    static const QRegularExpression title(QStringLiteral(R"(<title\b[^>]*>(.*?)</title\s*>)"),
                                          kOptions);
    doc.title_ = plainText(title.match(html).captured(1));
    static const QRegularExpression style(QStringLiteral(R"(<style\b[^>]*>(.*?)</style\s*>)"),
                                          kOptions);
    for (auto it = style.globalMatch(html); it.hasNext();) doc.style_ += it.next().captured(1);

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
