/*
 * Lints one window description. The text is split into sections with their line numbers, and the
 * first section of each name is kept, with later repeats reported. The runtime's build order is
 * then replayed to give each object its position and to mark whether it can hold children. After
 * that, every section's keys and values are checked against the type registry and the key help.
 * checkSection reads the order and container fields that simulateBuild fills, so the build
 * simulation must run first; the hot key table is shared by all sections of the one file.
 */
#include "DescriptionLint.h"

#include "archive/gPack.h"
#include "catalogue/CatalogueVerbs.h"
#include "runtime/skBuilder.h"
#include "runtime/skDispatch.h"
#include "runtime/skKeySyntax.h"
#include "runtime/skTypeRegistry.h"
#include "runtime/skVerbHelp.h"
#include "utils/skCommand.h"
#include "utils/skHotKey.h"
#include "utils/uUtils.h"

#include <QHash>
#include <QSet>

namespace {

// One key=value line: key is lowered so lookups ignore case, and line counts from 1.
struct Line {
    QString key; // lower case
    QString value;
    int line = 0;
};

// type and master start empty and are copied, lowered, from the section's own keys by run; order
// and container are filled only by simulateBuild.
struct Section {
    QString name;
    QString lower;
    int line = 0;
    std::vector<Line> keys;
    QString type;   // lower case
    QString master; // lower case
    int order = -1; // position in the build; -1: never built
    bool container = false;

    // Returns the first line with this key, so a repeated key resolves to its first value; key
    // must already be lower case.
    const Line* find(const QString& key) const {
        for (const Line& l : keys)
            if (l.key == key) return &l;
        return nullptr;
    }
};

// The sections of a description with their line numbers, read by the rules
// of the program's INI reader: lines trimmed, ";" lines skipped, "[name]"
// opens a section, "key=value" lines belong to the open one.
std::vector<Section> readSections(const QString& text) {
    std::vector<Section> sections;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove('\r');
        qsizetype b = 0, e = line.size();
        // Strips every character with a code up to space, control characters included, not only
        // what QString::trimmed treats as blank: " \tname=1\x01" becomes "name=1".
        while (b < e && line[b].unicode() <= ' ')
            ++b;
        while (e > b && line[e - 1].unicode() <= ' ')
            --e;
        line = line.mid(b, e - b);
        if (line.isEmpty() || line[0] == ';') continue;
        // "[]" opens a section with an empty name; "[a" is not a header and falls through to the
        // key=value rule.
        if (line.size() >= 2 && line[0] == '[' && line.back() == ']') {
            Section s;
            s.name = line.mid(1, line.size() - 2).trimmed();
            s.lower = s.name.toLower();
            s.line = i + 1;
            sections.push_back(s);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines before the first header and lines without '=' are dropped; the value keeps
        // everything after the first '=', so "a=b=c" gives key a and value "b=c".
        if (sections.empty() || eq < 0) continue;
        sections.back().keys.push_back(
            {line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed(), i + 1});
    }
    return sections;
}

class Linter {
public:
    // Backslashes in the name become "/" to match the form TFinding uses for file names; the
    // window's own types come from HostObjectTypes for this name.
    Linter(const QString& name, const TArchive& files, TFindings& out, QStringList* opened)
        : file(QString(name).replace('\\', '/')), files(files), out(out), opened(opened),
          hostTypes(HostObjectTypes(name)) {}

    void run(const QString& text) {
        sections = readSections(text);
        // A missing file reaches here too, as empty text, and yields a single whole-file finding.
        if (sections.empty()) {
            report(0, "файл описания пуст или не найден");
            return;
        }
        // The finding points at the first dropped section, and truncation keeps every later check
        // to the sections the program would build.
        if (sections.size() > size_t(TSkBuilder::MaxSections)) {
            const int limit = TSkBuilder::MaxSections;
            report(sections[size_t(limit)].line, "в файле " + QString::number(sections.size()) +
                                                     " разделов, больше предела " + QString::number(limit) +
                                                     ": программа построит первые " + QString::number(limit) +
                                                     ", остальные пропустит");
            sections.resize(size_t(limit));
        }
        // Later repeats of a name stay in sections and are still checked, but byName maps each
        // lowered name to its first occurrence only.
        QHash<QString, int> first;
        for (int i = 0; i < int(sections.size()); ++i) {
            Section& s = sections[size_t(i)];
            if (const Line* t = s.find("type")) s.type = t->value.toLower();
            if (const Line* m = s.find("master")) s.master = m->value.toLower();
            if (first.contains(s.lower))
                report(s.line, "объект " + s.name + " описан второй раз (строка " +
                                   QString::number(sections[size_t(first[s.lower])].line) +
                                   "); действует первое описание");
            else
                first.insert(s.lower, i);
        }
        byName = first;
        simulateBuild();
        for (const Section& s : sections)
            checkSection(s);
    }

private:
    QString file;
    const TArchive& files;
    TFindings& out;
    QStringList* opened;
    QStringList hostTypes; // the types this file's window makes itself
    std::vector<Section> sections;
    QHash<QString, int> byName;  // lower-cased name -> first section
    QHash<int, int> hotKeyLines; // shortcut -> line of its first hot key

    void report(int line, const QString& message) { out.push_back({file, line, message}); }

    bool knownType(const QString& type) const {
        return FindObjectType(type) != nullptr || hostTypes.contains(type);
    }

    // The build's order, as the runtime makes it: forms, then menus, then
    // every other object once its master exists, children depth first.
    void simulateBuild() {
        const int n = int(sections.size());
        std::vector<bool> done(size_t(n), false);
        int order = 0;
        QString formName;
        // Every section taken is marked done, but only known types get an order; an unknown type
        // keeps order -1 and is not reported as unbuilt. Only Control entries with the container
        // flag may own children.
        auto take = [&](int i) {
            Section& s = sections[size_t(i)];
            done[size_t(i)] = true;
            if (!knownType(s.type)) return;
            s.order = order++;
            const TTypeEntry* entry = FindObjectType(s.type);
            s.container = entry && entry->flags.container && entry->kind == TBuildKind::Control;
        };
        // Every form is built first; with several forms, formName ends up as the last one's name.
        for (int i = 0; i < n; ++i)
            if (sections[size_t(i)].type == "form") {
                formName = sections[size_t(i)].lower;
                take(i);
            }
        for (int i = 0; i < n; ++i)
            if (!done[size_t(i)] && sections[size_t(i)].type == "pop_menu") take(i);
        // Children are found through an index of masters and built without
        // recursion, so a chain of any depth costs no stack; as in the
        // runtime, objects nested deeper than its limit are not built.
        QHash<QString, std::vector<int>> childIndex;
        // Children are listed per lowered master name in file order, so siblings are built in the
        // order they are written.
        for (int i = 0; i < n; ++i)
            if (!sections[size_t(i)].master.isEmpty()) childIndex[sections[size_t(i)].master].push_back(i);
        struct Frame {
            const std::vector<int>* children;
            size_t next;
            int depth;
        };
        // An empty list shared by childrenOf, so that every lookup can return a pointer; the
        // pointers into childIndex stay valid because nothing is inserted into it after this
        // point.
        const std::vector<int> none;
        const auto childrenOf = [&](int parent) {
            const auto it = childIndex.constFind(sections[size_t(parent)].lower);
            return it == childIndex.cend() ? &none : &it.value();
        };
        const auto children = [&](int top) {
            // The top object's direct children start at depth 1.
            std::vector<Frame> stack{{childrenOf(top), 0, 1}};
            while (!stack.empty()) {
                Frame& f = stack.back();
                if (f.next >= f.children->size()) {
                    stack.pop_back();
                    continue;
                }
                const int i = (*f.children)[f.next++];
                // An object already built is skipped, so no object is built twice.
                if (done[size_t(i)]) continue;
                // An object at the nesting limit is marked done and reported, and its own children
                // are never visited; they stay unbuilt and fall into the "owner not built" report
                // below.
                if (f.depth >= TSkBuilder::MaxNesting) {
                    done[size_t(i)] = true;
                    report(sections[size_t(i)].line,
                           "объект " + sections[size_t(i)].name + " вложен глубже " +
                               QString::number(TSkBuilder::MaxNesting) + " уровней и не будет создан");
                    continue;
                }
                // depth is copied before push_back because the push can reallocate stack and leave
                // f dangling.
                const int depth = f.depth;
                take(i);
                if (sections[size_t(i)].container) stack.push_back({childrenOf(i), 0, depth + 1});
            }
        };
        // Top-level objects, those with no master or with the form as master, are taken in file
        // order, each container's subtree being built right after it. The loop ends after a pass
        // that takes nothing.
        for (bool made = true; made;) {
            made = false;
            for (int i = 0; i < n; ++i) {
                const Section& s = sections[size_t(i)];
                if (done[size_t(i)] || (!s.master.isEmpty() && s.master != formName)) continue;
                take(i);
                made = true;
                if (s.container) children(i);
            }
        }
        // Whatever is left was never reached, and every such object has a non-empty master. The
        // message names the cause: the owner is not in the file; the owner was built but cannot
        // hold children (for example a button mastered by a label); or the owner itself was not
        // built.
        std::vector<int> work;
        for (int i = 0; i < n; ++i)
            if (!done[size_t(i)]) work.push_back(i);
        for (int i : work) {
            const Section& s = sections[size_t(i)];
            const auto m = byName.constFind(s.master);
            if (m == byName.cend())
                report(s.line,
                       "объект " + s.name + " не будет создан: владельца " + s.master + " нет в файле");
            else if (sections[size_t(*m)].order >= 0 && !sections[size_t(*m)].container)
                report(s.line, "объект " + s.name + " не будет создан: " + sections[size_t(*m)].name + " (" +
                                   sections[size_t(*m)].type + ") не может быть владельцем");
            else
                report(s.line,
                       "объект " + s.name + " не будет создан: владелец " + s.master + " не создаётся");
        }
    }

    void checkSection(const Section& s) {
        if (s.type.isEmpty()) {
            report(s.line, "у объекта " + s.name + " нет ключа type");
            return;
        }
        const Line* typeLine = s.find("type");
        if (!knownType(s.type)) {
            // typeLine is non-null here, since a non-empty type can only come from a "type" key.
            report(typeLine->line, "неизвестный тип " + s.type);
            return;
        }
        // Warns when a built object's owner is written further down the file, unless that owner is
        // a form.
        if (!s.master.isEmpty() && s.order >= 0) {
            const auto m = byName.constFind(s.master);
            if (m != byName.cend() && sections[size_t(*m)].line > s.line &&
                sections[size_t(*m)].type != "form")
                report(s.find("master")->line,
                       "владелец " + sections[size_t(*m)].name + " описан ниже объекта " + s.name);
        }
        QSet<QString> seen;
        for (const Line& l : s.keys) {
            // In hot_key sections every line is its own binding, so repeated keys are allowed
            // there.
            if (seen.contains(l.key) && s.type != "hot_key") {
                report(l.line, "ключ " + l.key + " повторён; действует первое значение");
                continue;
            }
            seen.insert(l.key);
            if (s.type == "hot_key") {
                if (l.key != "type") checkHotKey(l);
                continue;
            }
            if (s.type == "none") continue;
            const bool host = hostTypes.contains(s.type);
            // Host types accept the common keys plus their host-specific keys; all other types ask
            // the registry.
            if (host ? !(CommonKeys().contains(l.key) || HostObjectKeys(s.type).contains(l.key))
                     : !TypeHasKey(s.type, l.key)) {
                report(l.line, "у типа " + s.type + " нет ключа " + l.key);
                continue;
            }
            // Only keys that have help entries get their values checked.
            if (const TKeyHelp* help = KeyHelp(s.type, l.key)) checkValue(s, l, *help);
        }
    }

    void checkValue(const Section& s, const Line& l, const TKeyHelp& help) {
        QString problem;
        // A value that does not parse stops here, so the checks by syntax below only see
        // well-formed values.
        if (!ValueParses(help.syntax, l.value, &problem)) {
            report(l.line, l.key + "=" + l.value + ": " + problem);
            return;
        }
        switch (help.syntax) {
        case TValueSyntax::Action:
            checkAction(l.line, l.value);
            break;
        case TValueSyntax::MenuActions:
            for (const QString& a : l.value.split(';'))
                checkAction(l.line, a);
            break;
        case TValueSyntax::MenuKeys:
            // Empty pieces are skipped, and a shortcut code of 0 means the text was not
            // recognized.
            for (const QString& k : l.value.split(';'))
                if (!k.trimmed().isEmpty() && ShortCutFromText(k.trimmed()) == 0)
                    report(l.line, "сочетание клавиш " + k.trimmed() + " не распознано");
            break;
        case TValueSyntax::File:
            checkFile(l.line, l.value);
            break;
        case TValueSyntax::Skin:
            // Only a value containing '*' names a file, and the file is everything after the first
            // '*': "a*b*c" checks "b*c".
            if (l.value.contains('*')) checkFile(l.line, l.value.section('*', 1));
            break;
        case TValueSyntax::SkinFile:
        case TValueSyntax::Splash:
            // The file is the part before the first '*': "img.png*x" checks "img.png".
            checkFile(l.line, l.value.section('*', 0, 0));
            break;
        case TValueSyntax::Object:
            // master is skipped here because simulateBuild already reports owners that are missing
            // or unbuilt.
            if (l.key != "master") checkLink(s, l, help);
            break;
        case TValueSyntax::Objects:
            // Each listed object only has to exist; build order is not checked for lists.
            for (const QString& n : l.value.split(';', Qt::SkipEmptyParts))
                if (!byName.contains(n.trimmed().toLower()))
                    report(l.line, l.key + ": нет объекта " + n.trimmed());
            break;
        default:
            break;
        }
    }

    // A key that names another object finds it only when that object was
    // built before this one; menus are filled when they are shown, so
    // their history targets only need to exist.
    void checkLink(const Section& s, const Line& l, const TKeyHelp& help) {
        if (l.value.isEmpty()) return;
        const auto it = byName.constFind(l.value.toLower());
        if (it == byName.cend()) {
            report(l.line, l.key + ": нет объекта " + l.value);
            return;
        }
        const Section& target = sections[size_t(*it)];
        // When the help names a required type, a target of any other type is reported and order is
        // not checked.
        if (!help.objectType.isEmpty() && target.type != help.objectType) {
            report(l.line, l.key + ": " + target.name + " не " + help.objectType + ", а " + target.type);
            return;
        }
        if (s.type == "pop_menu" || target.order < 0 || s.order < 0) return;
        // A target with order 5 named by an object with order 2 does not exist yet when the lookup
        // runs, so it is reported.
        if (target.order > s.order)
            report(l.line, l.key + ": объект " + target.name + " создаётся позже " + s.name +
                               " и не будет найден; опишите его раньше");
    }

    void checkHotKey(const Line& l) {
        QString rest = l.value;
        // The part returned is the shortcut; what remains in rest is checked below as the action.
        const QString shortcut = SplitHead(rest, "*");
        const int code = ShortCutFromText(shortcut);
        // Each shortcut code keeps its first line across all hot_key sections of the file, and
        // later uses of it are reported with that line. An unrecognized shortcut is not recorded,
        // but its action is still checked.
        if (code == 0)
            report(l.line, "сочетание клавиш " + shortcut + " не распознано");
        else if (const auto first = hotKeyLines.constFind(code); first != hotKeyLines.cend())
            report(l.line, "сочетание клавиш " + shortcut + " уже назначено в строке " +
                               QString::number(*first) + "; действует первое назначение, это не сработает");
        else
            hotKeyLines.insert(code, l.line);
        checkAction(l.line, rest);
    }

    void checkAction(int line, const QString& action) {
        const TSkCommand commands(action);
        // The list of built-in verbs is computed once for the whole process.
        static const QStringList builtIn = BuiltInVerbs();
        for (int i = 0; i < commands.count(); ++i) {
            const RCommand& c = commands[i];
            // Empty verbs and "insert" are not checked.
            if (c.verb.isEmpty() || c.verb == "insert") continue;
            if (builtIn.contains(c.verb)) {
                checkVerbObject(line, c);
                const TVerbHelp* help = VerbHelp(c.verb);
                // The file argument index is checked against the argument count. form_show targets
                // are queued, lowered, for the caller, and run's file argument is never checked
                // for existence.
                if (help && help->fileArgument >= 0 && help->fileArgument < c.arguments.size()) {
                    const QString name = c.arguments[help->fileArgument];
                    if (c.verb == "form_show") {
                        if (opened) *opened << name.toLower();
                    }
                    if (c.verb != "run") checkFile(line, name);
                }
                continue;
            }
            // The first verb that is not built in ends the scan. It is either unknown to every
            // window, or a catalogue verb, in which case any commands after it are reported.
            if (!IsCatalogueVerb(c.verb))
                report(line, "команду " + c.verb + " не знает ни одно окно");
            else if (i + 1 < commands.count())
                report(line, "команды после " + c.verb +
                                 " не выполняются: окно каталога выполняет только свою первую команду");
            return; // the rest of the string goes to the window that knows the verb
        }
    }

    // A verb finds the object it names among this window's objects of its type.
    void checkVerbObject(int line, const RCommand& c) {
        const QString type = VerbObjectType(c.verb);
        // An empty object type means the verb names no object, and "*" below accepts any type.
        if (type.isEmpty() || c.arguments.isEmpty()) return;
        const QString name = c.arguments[0];
        // Names containing "insert" or starting with "open_file" are left unchecked, the same
        // exclusion checkFile applies.
        if (name.contains("insert") || name.startsWith("open_file", Qt::CaseInsensitive)) return;
        const auto it = byName.constFind(name.toLower());
        if (it == byName.cend()) {
            report(line, c.verb + ": в окне нет объекта " + name);
            return;
        }
        const Section& target = sections[size_t(*it)];
        if (type != "*" && target.type != type)
            report(line, c.verb + ": " + target.name + " не " + type + ", а " + target.type);
    }

    void checkFile(int line, const QString& name) {
        const QString n = name.trimmed();
        if (n.isEmpty() || n.contains("insert") || n.startsWith("open_file", Qt::CaseInsensitive)) return;
        // Existence is looked up through files; the message says it covers both the archive and
        // the disk.
        if (!files.Exists(n)) report(line, "файл " + n + " не найден ни в архиве, ни на диске");
    }
};

} // namespace

void LintDescription(const QString& name, const QString& text, const TArchive& files, TFindings& out,
                     QStringList* opened) {
    // A fresh Linter is built for each call, so byName and the hot key table never carry over
    // between files.
    Linter(name, files, out, opened).run(text);
}
