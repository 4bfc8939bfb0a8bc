#pragma once

// What the icon tests share about the fixture programs: where their parts stand, and the damage
// done to their resource trees.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <functional>

namespace fixtures {

inline QString program(const QString& name) { return QStringLiteral(PKR_ICON_PROGRAMS "/") + name; }

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline quint16 get16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
inline quint32 get32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
inline void put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
inline void put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Where the parts of a fixture program stand in its file, found the way a tool lists them (the
// section named .rsrc), so that damage can aim at them.
struct ProgramLayout {
    qsizetype peHeader = 0;
    qsizetype optionalHeader = 0;
    qsizetype resourceDirectory = 0; // the address and size pair in the optional header
    qsizetype firstSection = 0;      // the section table
    qsizetype resourceSection = 0;   // the resource section's header
    qsizetype tree = 0;
    qsizetype groupType = 0; // the root's entry for icon groups
    qsizetype groups = 0;    // the directory of icon groups
    qsizetype firstGroupName = 0;
    qsizetype firstGroupLanguages = 0; // the directory below the first group's name
    qsizetype firstGroupDataEntry = 0;
    qsizetype firstGroup = 0; // the group's own bytes
    qsizetype firstIconDataEntry = 0;
    qsizetype firstIcon = 0; // the bitmap of the first group's image

    int groupCount(const QByteArray& file) const { return get16(file, groups + 12) + get16(file, groups + 14); }
    qsizetype groupName(int i) const { return groups + 16 + i * 8; }
    qsizetype languagesOf(const QByteArray& file, int i) const
    {
        return tree + (get32(file, groupName(i) + 4) & 0x7fffffff);
    }
    quint32 inTree(qsizetype at) const { return quint32(at - tree); }

    static ProgramLayout of(const QByteArray& file)
    {
        ProgramLayout l;
        l.peHeader = get32(file, 0x3C);
        l.optionalHeader = l.peHeader + 24;
        const bool plus = get16(file, l.optionalHeader) == 0x20b;
        l.resourceDirectory = l.optionalHeader + (plus ? 112 : 96) + 2 * 8;
        const qsizetype sections = l.optionalHeader + get16(file, l.peHeader + 20);
        l.firstSection = sections;
        for (int i = 0; i < get16(file, l.peHeader + 6); ++i) {
            if (file.mid(sections + i * 40, 8).startsWith(".rsrc"))
                l.resourceSection = sections + i * 40;
        }
        const quint32 sectionRva = get32(file, l.resourceSection + 12);
        const qsizetype raw = get32(file, l.resourceSection + 20);
        l.tree = raw + (get32(file, l.resourceDirectory) - sectionRva);
        const auto fileOfRva = [&](quint32 rva) { return raw + qsizetype(rva - sectionRva); };
        const auto entryWithId = [&](qsizetype directory, quint32 id) -> qsizetype {
            const int n = get16(file, directory + 12) + get16(file, directory + 14);
            for (int i = 0; i < n; ++i) {
                if (get32(file, directory + 16 + i * 8) == id)
                    return directory + 16 + i * 8;
            }
            return -1;
        };
        const auto below = [&](qsizetype entry) { return l.tree + (get32(file, entry + 4) & 0x7fffffff); };
        l.groupType = entryWithId(l.tree, 14);
        l.groups = below(l.groupType);
        l.firstGroupName = l.groups + 16;
        l.firstGroupLanguages = below(l.firstGroupName);
        l.firstGroupDataEntry = below(l.firstGroupLanguages + 16);
        l.firstGroup = fileOfRva(get32(file, l.firstGroupDataEntry));
        const quint16 iconId = get16(file, l.firstGroup + 6 + 12);
        const qsizetype icon = entryWithId(below(entryWithId(l.tree, 3)), iconId);
        l.firstIconDataEntry = below(below(icon) + 16);
        l.firstIcon = fileOfRva(get32(file, l.firstIconDataEntry));
        return l;
    }
};

using Damage = std::function<void(QByteArray&, const ProgramLayout&)>;

// Resource trees that loop or lead out of the section, on the way from the group type to a
// group's data. A group that cannot be reached is not counted; the others keep their order.
struct TreeDamage {
    const char* name;
    Damage damage;
    bool everyGroup; // true: no group is left; false: only the first is lost
};

inline QList<TreeDamage> treeDamages()
{
    const auto eachGroup = [](QByteArray& f, const ProgramLayout& l, const std::function<void(int)>& hit) {
        for (int i = 0; i < l.groupCount(f); ++i)
            hit(i);
    };
    return {
        {"every group leads back to the group directory",
         [=](QByteArray& f, const ProgramLayout& l) {
             eachGroup(f, l, [&](int i) { put32(f, l.groupName(i) + 4, 0x80000000u | l.inTree(l.groups)); });
         },
         true},
        {"every group leads back to the root",
         [=](QByteArray& f, const ProgramLayout& l) {
             eachGroup(f, l, [&](int i) { put32(f, l.groupName(i) + 4, 0x80000000u); });
         },
         true},
        {"every language leads to its own directory",
         [=](QByteArray& f, const ProgramLayout& l) {
             eachGroup(f, l, [&](int i) {
                 const qsizetype languages = l.languagesOf(f, i);
                 put32(f, languages + 16 + 4, 0x80000000u | l.inTree(languages));
             });
         },
         true},
        {"every language leads back to the group directory",
         [=](QByteArray& f, const ProgramLayout& l) {
             eachGroup(f, l, [&](int i) { put32(f, l.languagesOf(f, i) + 16 + 4, 0x80000000u | l.inTree(l.groups)); });
         },
         true},
        {"group type leads back to the root",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.groupType + 4, 0x80000000u); }, true},
        {"first group leads back to the group directory",
         [](QByteArray& f, const ProgramLayout& l) {
             put32(f, l.firstGroupName + 4, 0x80000000u | l.inTree(l.groups));
         },
         false},
        {"first group leads back to the root",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupName + 4, 0x80000000u); }, false},
        {"first group leads past the end",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupName + 4, 0xFFFFFFF0u); }, false},
        {"first group's languages: none",
         [](QByteArray& f, const ProgramLayout& l) {
             put16(f, l.firstGroupLanguages + 12, 0);
             put16(f, l.firstGroupLanguages + 14, 0);
         },
         false},
        {"first group's data entry past the end",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupLanguages + 16 + 4, 0x7FFFFFF0u); }, false},
        {"first group's data past the section",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupDataEntry, 0xFFFFFFF0u); }, false},
        {"first group's data size beyond 32 bits",
         [](QByteArray& f, const ProgramLayout& l) { put32(f, l.firstGroupDataEntry + 4, 0xFFFFFFFFu); }, false},
    };
}

} // namespace fixtures
