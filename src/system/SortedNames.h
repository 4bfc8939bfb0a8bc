#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <functional>

namespace sys {

// The names of one folder's entries, in the order a user reads them: ignoring case, names that
// differ only in case in a fixed order. They are kept in one block as the file system gives
// them and decoded when asked, so a folder of half a million names costs little more than the
// names themselves.
class SortedNames {
public:
    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    QString at(qsizetype i) const;
    // The place of exactly this name, or -1.
    qsizetype indexOf(const QString& name) const;

private:
    friend class SortedNamesBuilder;

    // Where each run of this many names starts: a name is found from there by its ends.
    static constexpr qsizetype Stride = 16;

    QByteArrayView bytesAt(qsizetype i) const;

    // The names one after the other, each ended by a NUL (which no file name holds).
    QByteArray m_bytes;
    QList<quint32> m_runStarts;
    qsizetype m_count = 0;
};

// Collects names in any order and sorts them once, comparing keys folded once per name.
class SortedNamesBuilder {
public:
    // Takes the folded name (see TextCompare.h) and says whether it belongs in the list.
    using Filter = std::function<bool(QStringView)>;

    // Adds name, as the file system holds it (no NUL in it), unless keep turns its folded
    // form down.
    void add(QByteArrayView name, const Filter& keep = {});
    SortedNames build();

private:
    // Offsets of 32 bits: a folder's names together stay far below 4 GiB.
    struct Entry {
        quint32 keyBegin, keyLength, nameBegin, nameLength;
    };
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    QList<char16_t> m_keys;
    QByteArray m_names;
    QList<Entry> m_entries;
};

} // namespace sys
