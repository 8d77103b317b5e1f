#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// A data file on its way in: the reply body is written to a file beside the
// one it is meant for ("name.ext" + "." + six letters or digits, which the
// next launch removes should the process stop first), as it arrives, so a
// large file is never held in memory. Once the reply is whole, scan() reads
// it once, and store() puts it in place, or the destructor removes it.
class StagedFile
{
public:
    enum class Encoding { Invalid, Utf8, Gb18030 };

    // What one reading of the staged bytes found.
    struct Scan
    {
        // UTF-8 when the bytes are valid UTF-8, else GB 18030 when they are
        // valid GB 18030, else Invalid.
        Encoding encoding = Encoding::Invalid;
        bool ascii = true;  // no byte of 0x80 or more
        bool bom = false;   // begins with the byte order mark of its encoding
        bool found = false; // the text holds the marker
        // UTF-8 only: the first characters of the text (UTF-16 units, a byte
        // order mark left out) and its length in UTF-16 units.
        QString head;
        qint64 length = 0;
    };

    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Creates the staged file (and the target's folder); false when it
    // cannot be created.
    bool open();
    QString target() const { return m_target; }
    QString path() const { return m_file.fileName(); }

    // Appends a piece of the body; false (and writeFailed()) when it could
    // not be written.
    bool append(const char *data, qint64 size);
    bool writeFailed() const { return m_writeFailed; }

    // Reads the bytes once: their encoding, whether the text holds marker
    // (ASCII), and the head of a UTF-8 text up to headChars characters.
    Scan scan(const QByteArray &marker, qsizetype headChars);

    // Puts the text at the target in the encoding asked for, replacing what
    // is there: the bytes as they arrived when they already are that text
    // (the same encoding, or plain ASCII, and no byte order mark), else the
    // text decoded and encoded anew. False when it cannot be written.
    bool store(const Scan &scan, Encoding encoding);

private:
    bool rewrite(const Scan &scan, Encoding encoding);

    QString m_target;
    QFile m_file;
    bool m_writeFailed = false;
    bool m_stored = false;
};
