/*
 * Builds three Markdown reference pages from the program's registries. The pages cover object
 * types with a short description and a flag summary, every key each type reads with its syntax,
 * default and help, and the built-in and catalogue-window verbs. Each page starts with the same
 * generated-file notice. Table values go through cell or code, so registry text cannot break a
 * row. ReferenceFiles calls the three builders and pairs each text with its path under docs.
 */
#include "DocTables.h"

#include "catalogue/CatalogueVerbs.h"
#include "runtime/skDispatch.h"
#include "runtime/skKeySyntax.h"
#include "runtime/skTypeRegistry.h"
#include "runtime/skVerbHelp.h"

namespace {

// The notice is an HTML comment, so rendered Markdown hides it; it says the file is regenerated by
// docgen and must not be edited by hand.
const char* Header = "<!-- Этот файл пишет программа docgen из таблиц программы; не правьте его руками.\n"
                     "     Обновить: cmake --build build --target docs -->\n\n";

// Escapes | so a value cannot add a column, and * so it is not read as emphasis. An empty value
// shows as a dash, so no cell is blank; for example, a|b becomes a\|b.
QString cell(QString text) {
    text.replace('|', "\\|").replace('*', "\\*");
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// Wraps the text in backticks without escaping; empty text gives the dash rather than an empty
// code span.
QString code(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : '`' + text + '`';
}

QString typeAbout(const TTypeEntry& t) {
    // Built once, on the first call. A type missing from this table gets an empty string, which
    // cell turns into a dash.
    static const QHash<QString, QString> about = {
        {"form", "само окно: его ключи настраивают окно"},
        {"pop_menu", "всплывающее меню"},
        {"hot_key", "горячие клавиши окна: каждый ключ - сочетание*команды"},
        {"none", "ничего не создаёт (секция-заметка)"},
        {"button", "кнопка"},
        {"sp_button", "кнопка-переключатель с картинкой скина"},
        {"panel", "панель"},
        {"parent_panel", "панель, размер которой задаётся в процентах от владельца"},
        {"html", "HTML-окно"},
        {"split", "разделитель панелей"},
        {"label", "надпись"},
        {"track_bar", "ползунок"},
        {"tree", "дерево"},
        {"tree_ex", "дерево с флажками"},
        {"flash", "проигрыватель роликов"},
        {"media", "проигрыватель звука и видео"},
        {"list_box", "список строк"},
        {"scroll_box", "прокручиваемая область"},
        {"image", "картинка с масштабом"},
        {"gif", "анимированная картинка GIF"},
        {"edit_box", "поле ввода"},
        {"check_box", "флажок"},
        {"r_button", "переключатель"},
        {"progress_bar", "полоса хода"},
        {"combo_box", "выпадающий список"},
        {"list_img", "лента картинок"},
        {"pic", "картинка скина"},
        {"grid", "таблица"},
        {"html_grid", "таблица в HTML"},
        {"spin_edit", "поле числа со стрелками"},
        {"diagram", "столбчатая диаграмма"},
    };
    return about.value(t.name);
}

// Lists only the flags that are set, in a fixed order; a type with none set gets an empty string
// and so a dash.
QString flagsText(const TTypeEntry& t) {
    QStringList f;
    if (t.flags.container) f << "владелец";
    if (t.flags.actionEvent) f << "action по щелчку или выбору";
    if (t.flags.dispatchEvent) f << "свои команды";
    if (t.flags.keyEvent) f << "клавиши";
    return f.join(", ");
}

QString typesFile() {
    QString md = Header;
    md += "# Типы объектов\n\n"
          "Ключ `type` секции называет тип объекта. «Владелец» - объект, внутри которого создаются объекты, "
          "назвавшие его в `master`.\n\n"
          "| Тип | Что это | Особенности |\n|---|---|---|\n";
    // Rows follow ObjectTypes() order.
    for (const TTypeEntry& t : ObjectTypes())
        md += "| " + code(t.name) + " | " + cell(typeAbout(t)) + " | " + cell(flagsText(t)) + " |\n";
    // list_view and paint_box are added by hand after the registry rows. Their own keys come from
    // HostObjectKeys, joined so that keys a and b appear as `a`, `b`.
    md += "| `list_view` | таблица: детали страницы группы (struct_main.txt, struct_work.txt), найденное "
          "(struct_find.txt), история (struct_history.txt) | общие ключи, `" +
          HostObjectKeys("list_view").join("`, `") + "` |\n";
    md += "| `paint_box` | сборочный рисунок страницы группы (только struct_main.txt и struct_work.txt) | "
          "общие ключи, `" +
          HostObjectKeys("paint_box").join("`, `") + "` |\n";
    return md;
}

QString keysFile() {
    QString md = Header;
    md += "# Ключи объектов\n\n"
          "Для каждого типа - все ключи, которые он понимает: общие (`type`, `master`, положение, размер, "
          "`enabled`, `cursor`, `visible`, `align`) и свои. Синтаксисы значений описаны в "
          "[языке описаний](../language.md#значения). Ключ, которого нет в таблице, программа молча "
          "пропускает; `datpack lint` о нём сообщает.\n";
    for (const TTypeEntry& t : ObjectTypes()) {
        md += "\n## " + t.name + "\n\n";
        // HotKeys and Nothing types get one sentence instead of a table; continue skips the table
        // header.
        if (t.kind == TBuildKind::HotKeys) {
            md += "Любые имена ключей; значение - `сочетание*команды`, например `k1=Ctrl+F*show_find`.\n";
            continue;
        }
        if (t.kind == TBuildKind::Nothing) {
            md += "Ключи не читаются.\n";
            continue;
        }
        md += "| Ключ | Значение | По умолчанию | Что делает |\n|---|---|---|---|\n";
        // A key without help still gets a row, with dashes in its other three columns.
        for (const QString& key : KeysOfType(t.name)) {
            const TKeyHelp* h = KeyHelp(t.name, key);
            md += "| " + code(key) + " | " + (h ? cell(SyntaxText(h->syntax)) : "—") + " | " +
                  (h ? cell(h->byDefault) : "—") + " | " + (h ? cell(h->about) : "—") + " |\n";
        }
    }
    // The objects the catalogue's windows make themselves: their own keys
    // besides the common ones.
    for (const char* type : {"list_view", "paint_box"}) {
        // These two objects get sections after all registry types and list only their
        // HostObjectKeys; the common keys are named in the text.
        md += QString("\n## ") + type +
              "\n\nОбщие ключи и:\n\n| Ключ | Значение | По умолчанию | Что делает |\n|---|---|---|---|\n";
        for (const QString& key : HostObjectKeys(type)) {
            const TKeyHelp* h = KeyHelp(type, key);
            md += "| " + code(key) + " | " + (h ? cell(SyntaxText(h->syntax)) : "—") + " | " +
                  (h ? cell(h->byDefault) : "—") + " | " + (h ? cell(h->about) : "—") + " |\n";
        }
    }
    return md;
}

QString verbsFile() {
    QString md = Header;
    md += "# Команды\n\n"
          "Команды пишутся в ключах `action` и подобных: `команда*аргумент1*аргумент2`, несколько - через "
          "`//`. "
          "Аргументы в квадратных скобках можно опустить.\n\n"
          "## Встроенные команды (любое окно)\n\n"
          "| Команда | Аргументы | Что делает |\n|---|---|---|\n";
    // Built-in verbs come first; the catalogue windows' verbs follow in a second table that adds
    // the window-file column.
    for (const QString& verb : BuiltInVerbs()) {
        const TVerbHelp* h = VerbHelp(verb);
        md += "| " + code(verb) + " | " + (h ? cell(h->arguments) : "—") + " | " +
              (h ? cell(h->about) : "—") + " |\n";
    }
    md += "\n## Команды окон каталога\n\n"
          "Команду, которой нет среди встроенных, получает окно, построенное по файлу описания; "
          "выполняется только она, остальные команды строки пропускаются.\n\n"
          "| Файл окна | Команда | Аргументы | Что делает |\n|---|---|---|---|\n";
    // Catalogue verbs carry their help in the entry itself, so there is no lookup that could come
    // back null.
    for (const TCatalogueVerb& v : CatalogueVerbs())
        md += "| " + cell(v.window) + " | " + code(v.verb) + " | " + cell(v.arguments) + " | " +
              cell(v.about) + " |\n";
    return md;
}

} // namespace

// The order is fixed: types, keys, then verbs. Each builder runs again on every call.
std::vector<TDocFile> ReferenceFiles() {
    return {{"reference/types.md", typesFile()},
            {"reference/keys.md", keysFile()},
            {"reference/verbs.md", verbsFile()}};
}
