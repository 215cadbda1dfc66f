#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An ini file with the semantics of the Windows profile functions: sections
// and keys compare without regard to case, a value runs to the end of its
// line (blanks around it trimmed, one pair of surrounding quotes removed),
// nothing is escaped, and text is held in the site's code page. Lines that
// the program doesn't know are kept as they are. Saving writes the whole file
// to a temporary file and renames it, so an interrupted save loses nothing.
class IniFile
{
public:
    // site < 0 means the current site's code page, read at each conversion.
    explicit IniFile(const QString& path, int site = -1);
    ~IniFile();

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return m_path; }
    // Reads the file; a missing file is an empty ini and not an error.
    bool load();
    // Writes the file if anything changed since the last load or save.
    bool save();
    // Saves when the object is destroyed (default on).
    void setSaveOnDestroy(bool on) { m_saveOnDestroy = on; }

    QByteArray readBytes(const QString& section, const QString& key,
                         const QByteArray& defaultValue = {}) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    int readInt(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeBytes(const QString& section, const QString& key, const QByteArray& value);
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // The whole file as it would be written.
    QByteArray toBytes() const;
    void fromBytes(const QByteArray& bytes);

private:
    struct Line
    {
        QByteArray raw;   // the line as read, for lines that are not key=value
        QByteArray key;   // empty for raw lines
        QByteArray value; // unquoted value
    };
    struct Section
    {
        QByteArray name;   // empty name: lines before the first section header
        QByteArray header; // the header line as read
        QList<Line> lines;
        // The line of each key, by its name in lower case: the first line
        // where the key stands, so that writing a large section is linear.
        // New keys only go after every other key, so no indexed line moves.
        QHash<QByteArray, qsizetype> index;
        void append(const Line& line);
        void reindex();
    };

    int findSection(const QString& section) const;
    qsizetype findKey(const Section& s, const QString& key) const;
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    int site() const;

    QString m_path;
    int m_site;
    QList<Section> m_sections;
    bool m_dirty = false;
    bool m_saveOnDestroy = true;
};
