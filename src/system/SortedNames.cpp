/*
 * Builds and reads a compact sorted list of file names. The builder decodes each name from UTF-8
 * into a case-folded UTF-16 key and keeps the raw bytes beside it. On build it sorts by key,
 * breaking ties by the raw bytes, then packs the names as NUL-ended runs with an offset kept for
 * every Stride names. Reading a name walks past at most Stride - 1 NULs from the start of its run.
 */
#include "system/SortedNames.h"

#include "system/TextCompare.h"

#include <algorithm>
#include <cstring>

namespace sys {

QByteArrayView SortedNames::bytesAt(qsizetype i) const
{
    // For i = 35 with Stride 16, the walk starts at run 2, which is name 32, and skips three
    // names.
    const char* name = m_bytes.constData() + m_runStarts[i / Stride];
    for (qsizetype skip = i % Stride; skip > 0; --skip)
        name += std::strlen(name) + 1;
    return QByteArrayView(name, qsizetype(std::strlen(name)));
}

QString SortedNames::at(qsizetype i) const { return QString::fromUtf8(bytesAt(i)); }

qsizetype SortedNames::indexOf(const QString& name) const
{
    // Every name is scanned in turn and compared by exact UTF-8 bytes, so a name that differs only
    // in case is not found.
    const QByteArray wanted = name.toUtf8();
    const char* next = m_bytes.constData();
    for (qsizetype i = 0; i < m_count; ++i) {
        const QByteArrayView here(next, qsizetype(std::strlen(next)));
        if (here == wanted)
            return i;
        next += here.size() + 1;
    }
    return -1;
}

void SortedNamesBuilder::add(QByteArrayView name, const Filter& keep)
{
    const qsizetype keyBegin = m_keys.size();
    // A name never decodes into more UTF-16 units than it has bytes.
    m_keys.resize(keyBegin + name.size());
    QChar* key = reinterpret_cast<QChar*>(m_keys.data() + keyBegin);
    m_decoder.resetState();
    // appendToBuffer returns the end of what it wrote; resetState keeps a partial sequence from an
    // earlier name from carrying over.
    const qsizetype keyLength = m_decoder.appendToBuffer(key, name) - key;
    foldCase(key, keyLength);
    if (keep && !keep(QStringView(key, keyLength))) {
        // A rejected name leaves no trace: the keys shrink back, and nothing is added to the names
        // or the entries.
        m_keys.resize(keyBegin);
        return;
    }
    m_keys.resize(keyBegin + keyLength);
    m_entries.append({quint32(keyBegin), quint32(keyLength), quint32(m_names.size()), quint32(name.size())});
    m_names.append(name);
}

SortedNames SortedNamesBuilder::build()
{
    const auto nameOf = [this](const Entry& e) {
        return QByteArrayView(m_names.constData() + e.nameBegin, e.nameLength);
    };
    // Unit by unit, as QString compares, but inline: names are short and mostly alike at the
    // start, and a call per comparison would cost more than the comparing.
    const char16_t* keys = m_keys.constData();
    std::sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        const char16_t* x = keys + a.keyBegin;
        const char16_t* y = keys + b.keyBegin;
        const quint32 common = std::min(a.keyLength, b.keyLength);
        for (quint32 i = 0; i < common; ++i) {
            if (x[i] != y[i])
                return x[i] < y[i];
        }
        if (a.keyLength != b.keyLength)
            return a.keyLength < b.keyLength;
        // Where the folded keys are equal the raw bytes decide, so "Abc" always comes before
        // "abc".
        return nameOf(a) < nameOf(b);
    });
    SortedNames names;
    names.m_count = m_entries.size();
    // Each name takes one extra byte for its NUL.
    names.m_bytes.reserve(m_names.size() + m_entries.size());
    names.m_runStarts.reserve((m_entries.size() + SortedNames::Stride - 1) / SortedNames::Stride);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i % SortedNames::Stride == 0)
            names.m_runStarts.append(quint32(names.m_bytes.size()));
        names.m_bytes.append(nameOf(m_entries[i]));
        names.m_bytes.append('\0');
    }
    // The builder's buffers are cleared, so only the packed copy is kept.
    m_keys = {};
    m_names = {};
    m_entries = {};
    return names;
}

} // namespace sys
