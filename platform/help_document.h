#pragma once
// A help file read into memory and checked, ready to be shown one topic at a
// time.
//
// Only a regular file is read, without blocking and up to kMaxFileBytes, so
// that no file put in its place (a pipe, a device, a link to either, a huge
// file) can hold the program or fill its memory.
//
// The format: UTF-8 HTML (a byte-order mark is allowed, a NUL byte is not)
// that names itself as a help file with <meta name="kavro-help" ...> and
// holds its topics as <section id="NAME">...</section>, sections not nested.
// The first topic is the contents page. Links between topics are "#NAME".
// The <title> names the help; every <style> of the file applies to every
// topic. Anything that does not follow this rule is not a help file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class HelpDocument {
public:
    // NoFolder: the path is not a full one, which happens when the
    // program's folder could not be known; nothing is then looked for in
    // the current folder. NotAFile: a pipe, a device or a socket.
    enum class Status {
        Ok,
        NoFile,
        NoFolder,
        Missing,
        Unreadable,
        NotAFile,
        TooLarge,
        Empty,
        NotHelp
    };

    // The largest help file that is read. Ours is a few dozen kilobytes; a
    // page of this size already takes the help window half a second to lay
    // out, and one twice as large a second.
    static constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;

    // An empty document: status NoFile, no topics.
    HelpDocument() = default;

    // Reads and checks the file at path (bytes, as the system names it);
    // every failure is kept in the status.
    static HelpDocument load(const QByteArray& path);
    // Checks bytes as if they were read from path.
    static HelpDocument parse(const QByteArray& path, const QByteArray& bytes);

    Status status() const { return status_; }
    bool isValid() const { return status_ == Status::Ok; }
    QByteArray path() const { return path_; }
    // Why the file cannot be shown, in French and naming its path; empty when valid.
    QString errorText() const;

    // The help's own name, from <title>, as plain text; may be empty.
    QString title() const { return title_; }
    // The decoded text of the whole file: two documents with the same text show the same help.
    QString text() const { return text_; }

    QStringList topicIds() const;
    bool hasTopic(const QString& id) const;
    // The first topic's id; empty when there is none.
    QString contentsTopic() const;
    // The topic's own HTML, without the section tags; empty for an unknown topic.
    QString topicBody(const QString& id) const;
    // A whole page for the topic: its body under the file's style sheet.
    QString pageHtml(const QString& id) const;

private:
    struct Topic {
        QString id;
        QString body;
    };
    const Topic* find(const QString& id) const;

    Status status_ = Status::NoFile;
    QByteArray path_;
    QString text_;
    QString title_;
    QString style_;
    std::vector<Topic> topics_;
};

}  // namespace platform
