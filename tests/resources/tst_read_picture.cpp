// Reading the embedded pictures by their own format: the same pixels as Qt's
// own loading, a null image for what cannot be read, and not one image
// plugin loaded on the way.

#include "resources/cursors.h"
#include "resources/pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Whether a shared library from Qt's image plugin folder is mapped into
// this process.
bool anImagePluginIsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

}  // namespace

class TestReadPicture : public QObject {
    Q_OBJECT

private slots:
    // Runs first, in a process that has read no picture yet.
    void readsEveryPictureWithNoImagePlugin() {
        QVERIFY2(!anImagePluginIsLoaded(), "a plugin was loaded before the test");
        QStringList paths = {kavro::res::kMainIcon,   kavro::res::kCloseGlyph,
                             kavro::res::kHelpGlyph,  kavro::res::kSpinUp,
                             kavro::res::kSpinDown,   kavro::res::kEmblemSheet,
                             kavro::res::kDragCursor, kavro::res::kNoDropCursor};
        for (int size : kavro::res::kIconSizes) paths << kavro::res::iconPath(size);
        for (const QString& path : paths)
            QVERIFY2(!kavro::res::readPicture(path).isNull(), qPrintable(path));
        QVERIFY2(!anImagePluginIsLoaded(), "reading the pictures loaded an image plugin");
        QVERIFY(!kavro::res::windowIcon().isNull());
        QVERIFY(!kavro::res::programIcon().isNull());
        QVERIFY2(!anImagePluginIsLoaded(), "making the icons loaded an image plugin");
    }

    void samePixelsAsQtsOwnLoading_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("palette PNG") << QString::fromLatin1(kavro::res::kMainIcon);
        QTest::newRow("keyed glyph") << QString::fromLatin1(kavro::res::kCloseGlyph);
        QTest::newRow("8-bit BMP") << QString::fromLatin1(kavro::res::kEmblemSheet);
        QTest::newRow("pointer") << QString::fromLatin1(kavro::res::kNoDropCursor);
        QTest::newRow("theme icon") << kavro::res::iconPath(256);
    }

    void samePixelsAsQtsOwnLoading() {
        QFETCH(QString, path);
        const QImage ours = kavro::res::readPicture(path);
        const QImage qts(path);
        QVERIFY(!qts.isNull());
        QCOMPARE(ours.format(), qts.format());
        QCOMPARE(ours.size(), qts.size());
        QCOMPARE(ours, qts);
    }

    void unreadableFilesGiveANullImage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QStringLiteral("missing.png") << QByteArray();
        QTest::newRow("empty") << QStringLiteral("empty.png") << QByteArray("");
        QTest::newRow("not a picture") << QStringLiteral("text.png") << QByteArray("no picture");
        // The name's format is the one tried: a BMP named .png is not read.
        QTest::newRow("wrong ending")
            << QStringLiteral("sheet.png") << QByteArray("BM") + QByteArray(60, '\0');
        QTest::newRow("no ending") << QStringLiteral("picture") << QByteArray("\x89PNG\r\n");
    }

    void unreadableFilesGiveANullImage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(kavro::res::readPicture(path).isNull());
    }

    void readsAPictureFileByItsEndingInAnyCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage picture = kavro::res::readPicture(kavro::res::kMainIcon);
        const QString path = dir.filePath(QStringLiteral("ICON.PNG"));
        QVERIFY(picture.save(path, "PNG"));
        QCOMPARE(kavro::res::readPicture(path), picture);
    }
};

QTEST_MAIN(TestReadPicture)
#include "tst_read_picture.moc"
