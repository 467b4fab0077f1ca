/*
 * Answers three questions about window descriptions: which keys each object type accepts, what
 * each key means, and whether a value text fits its syntax. Key lists come from the type registry.
 * Menus have a fixed list, other types add their own keys to the common ones, and window-kind
 * types also accept color. Help is looked up first under "type.key" and then under the bare key,
 * in one static table. ValueParses checks a value without building fonts or widgets and can hand
 * back a problem text, and SyntaxText names each syntax for display.
 */
#include "runtime/skKeySyntax.h"

#include "SkinControl/skPanelLayout.h"
#include "platform/Errors.h"
#include "runtime/skTypeRegistry.h"
#include "utils/uUtils.h"

#include <QColor>
#include <QHash>
#include <algorithm>

namespace {

using S = TValueSyntax;

// Help by key name; "type.key" rows hold for that type only and come first.
const QHash<QString, TKeyHelp>& helpTable() {
    // Built once, on the first call, and kept until the program ends, so KeyHelp can hand out
    // pointers into it. Each row holds a syntax, a default shown as text and a description; some
    // rows add a fourth field that names an object type. A bare key serves every type, while a
    // "type.key" row overrides the bare row for that type only, as "html.color" does over "color".
    // The comment rows inside only group entries for reading: lookup goes by the key string alone.
    static const QHash<QString, TKeyHelp> table = {
        {"type", {S::Type, "", "тип объекта; без него секция ничего не создаёт"}},
        {"master", {S::Object, "страница окна", "объект-владелец, внутри которого создаётся этот объект"}},
        {"top", {S::Integer, "как при создании", "верхний край в пикселях относительно владельца"}},
        {"left", {S::Integer, "как при создании", "левый край в пикселях относительно владельца"}},
        {"width", {S::Integer, "как при создании", "ширина в пикселях"}},
        {"height", {S::Integer, "как при создании", "высота в пикселях"}},
        {"panel.width",
         {S::Size, "как при создании", "ширина в пикселях или в процентах от владельца (50%)"}},
        {"panel.height", {S::Size, "как при создании", "высота в пикселях или в процентах от владельца"}},
        {"parent_panel.width",
         {S::Size, "как при создании", "ширина в пикселях или в процентах от владельца"}},
        {"parent_panel.height",
         {S::Size, "как при создании", "высота в пикселях или в процентах от владельца"}},
        {"enabled", {S::Boolean, "true", "доступен ли объект"}},
        {"cursor", {S::Cursor, "обычный", "указатель мыши над объектом"}},
        {"visible", {S::Boolean, "true", "виден ли объект"}},
        {"align", {S::Align, "none", "выравнивание внутри владельца"}},
        {"anchor", {S::Anchor, "нет", "привязка к краям владельца: отступы слева, сверху, справа, снизу"}},
        {"action", {S::Action, "нет", "команды, которые выполняются по щелчку или выбору"}},
        {"hint", {S::Text, "нет", "всплывающая подсказка"}},
        {"skin", {S::Skin, "default", "элемент скина (и, через *, файл скина)"}},
        {"caption", {S::Text, "нет", "надпись"}},
        {"font", {S::Font, "шрифт окна", "шрифт: имя*размер*цвет*стиль (стиль из букв b, i, u)"}},
        {"text_align", {S::TextAlign, "center", "выравнивание текста"}},
        {"transparent", {S::Boolean, "true", "прозрачный фон кнопки"}},
        {"word_wrap", {S::Boolean, "false", "перенос текста по словам"}},
        {"hint_down", {S::Text, "нет", "подсказка нажатой кнопки"}},
        {"hint_up", {S::Text, "нет", "подсказка отжатой кнопки"}},
        {"group", {S::Integer, "0", "номер группы: из кнопок одной группы нажата одна"}},
        {"down", {S::Boolean, "false", "кнопка нажата"}},
        {"menu", {S::Object, "нет", "всплывающее меню объекта", "pop_menu"}},
        {"but_next_tree", {S::Object, "нет", "дерево, по которому кнопка шагает вперёд", "tree"}},
        {"but_prev_tree", {S::Object, "нет", "дерево, по которому кнопка шагает назад", "tree"}},
        {"but_next", {S::Object, "нет", "кнопка (sp_button), шагающая по дереву вперёд", "sp_button"}},
        {"but_prev", {S::Object, "нет", "кнопка (sp_button), шагающая по дереву назад", "sp_button"}},
        {"check", {S::Boolean, "false", "флажок отмечен"}},
        {"pop_menu.check", {S::Integer, "-1", "номер отмеченного пункта меню, с 0"}},
        {"enable_control", {S::Objects, "нет", "объекты, которые флажок включает и выключает"}},
        {"visible_ex", {S::Boolean, "true", "true: панель скрывается и показывается вместе с разделителем"}},
        {"min_width", {S::Integer, "нет", "наименьшая ширина"}},
        {"max_width", {S::Integer, "нет", "наибольшая ширина"}},
        {"min_height", {S::Integer, "нет", "наименьшая высота"}},
        {"max_height", {S::Integer, "нет", "наибольшая высота"}},
        {"color", {S::Colour, "нет", "цвет фона"}},
        {"url", {S::Boolean, "false", "надпись выглядит как ссылка"}},
        {"cut_length", {S::Boolean, "false", "длинная надпись обрезается многоточием"}},
        {"auto_size", {S::Boolean, "false", "размер надписи по тексту"}},
        {"html_title",
         {S::Object, "нет", "HTML-окно, заголовок страницы которого показывает надпись", "html"}},
        {"load", {S::File, "нет", "файл, который загружается в объект"}},
        {"bordur", {S::Boolean, "true", "рамка вокруг дерева"}},
        {"open_block", {S::Boolean, "false", "при раскрытии узла остальные сворачиваются"}},
        {"link_html", {S::Object, "нет", "HTML-окно, связанное с деревом", "html"}},
        {"color_select", {S::Colour, "системный", "цвет выделенной строки"}},
        {"font_select", {S::Font, "шрифт дерева", "шрифт выделенной строки"}},
        {"scale",
         {S::Boolean, "false",
          "картинка вписывается в родителя, объект принимает её размер; без него объект сохраняет свой"}},
        {"max_scale", {S::Integer, "нет", "наибольший масштаб, в процентах"}},
        {"min_scale", {S::Integer, "нет", "наименьший масштаб, в процентах"}},
        {"center", {S::Boolean, "false", "картинка по центру"}},
        {"move", {S::Boolean, "false", "картинкой можно двигать окно"}},
        {"only_number", {S::Boolean, "false", "поле принимает только цифры"}},
        {"min_link", {S::Object, "нет", "поле ввода, которое заполняется вместе с этим", "edit_box"}},
        {"count_line", {S::Integer, "как в системе", "число строк раскрытого списка"}},
        {"read_only", {S::Boolean, "false", "в список нельзя вписать свой текст"}},
        {"max", {S::Integer, "100", "наибольшее значение"}},
        {"min", {S::Integer, "0", "наименьшее значение"}},
        {"multiselect", {S::Boolean, "false", "можно выбрать несколько строк"}},
        // form
        {"form.caption", {S::Text, "Автозапчасти", "заголовок окна"}},
        {"form.action", {S::Action, "нет", "команды, которые выполняются после построения окна"}},
        {"form.skin", {S::SkinFile, "нет", "файл скина окна (и, через *, его элемент для окна)"}},
        {"form.color", {S::Colour, "нет", "цвет страницы окна"}},
        {"title", {S::Text, "имя программы", "текст программы на панели задач"}},
        {"but_help", {S::Action, "нет кнопки", "кнопка справки в заголовке и её команды"}},
        {"save_pos", {S::Boolean, "false", "окно запоминает своё положение (нужен reg_dat)"}},
        {"dialog", {S::Boolean, "false", "диалог: размер не меняется, Esc закрывает"}},
        {"splash", {S::Splash, "нет", "заставка: картинка*шаг*слева*сверху*ширина*высота"}},
        {"reg_dat", {S::Text, "нет", "раздел настроек пользователя для сохраняемых значений"}},
        {"size", {S::Boolean, "true", "размер окна можно менять"}},
        {"moving", {S::Boolean, "false", "окно двигается мышью за любое место"}},
        {"esc_close", {S::Boolean, "false", "Esc закрывает окно"}},
        {"splash_close_auto", {S::Boolean, "true", "заставка закрывается после построения"}},
        {"hint_color", {S::Colour, "системный", "цвет фона подсказок"}},
        {"hint_font_color", {S::Colour, "системный", "цвет текста подсказок"}},
        {"message_font", {S::Font, "системный", "шрифт сообщений"}},
        {"help_id", {S::Text, "нет", "ключевое слово справки окна"}},
        {"effect", {S::Text, "нет", "эффект появления окна (fade)"}},
        {"but_max", {S::FieldList, "нет", "*кнопки в развёрнутом окне*кнопки в обычном окне"}},
        {"hide_caption", {S::Boolean, "true", "окно без рамки и заголовка"}},
        {"ico", {S::File, "нет", "значок программы"}},
        // html
        {"move_cursor",
         {S::Boolean, "false", "страница прокручивается перетаскиванием мышью, текст не выделяется"}},
        {"link_tree", {S::Object, "нет", "дерево, узел которого следует за показанной страницей", "tree"}},
        {"link_tree_ex",
         {S::Object, "нет", "дерево с флажками, узел которого следует за страницей", "tree_ex"}},
        {"label_title", {S::Object, "нет", "надпись, которая показывает заголовок страницы", "label"}},
        {"font_name", {S::Text, "нет", "имя шрифта страниц по умолчанию"}},
        {"font_size", {S::Integer, "нет", "размер шрифта страниц по умолчанию"}},
        {"html.color", {S::Colour, "нет", "цвет фона страниц по умолчанию"}},
        {"html.move", {S::Boolean, "false", "нажатие мыши на странице двигает окно вместо прокрутки"}},
        {"html.menu", {S::Object, "нет", "контекстное меню страницы", "pop_menu"}},
        // html_grid
        {"width_table", {S::Integer, "нет", "ширина таблицы"}},
        {"height_table", {S::Integer, "нет", "высота таблицы"}},
        {"html_grid.center", {S::Boolean, "false", "таблица по центру"}},
        {"html_grid.load",
         {S::File, "нет", "текстовый файл таблицы (строки#столбцы, затем по ячейке в строке)"}},
        {"line", {S::Integer, "нет", "число строк таблицы"}},
        {"row", {S::Integer, "нет", "число столбцов таблицы"}},
        {"color_bordur", {S::Text, "нет", "цвет рамки (хранится, в таблицу не пишется)"}},
        {"html_grid.color_even", {S::Text, "нет", "цвет чётных строк или столбцов, как в HTML"}},
        {"html_grid.color_noteven", {S::Text, "нет", "цвет нечётных строк или столбцов, как в HTML"}},
        {"color_line", {S::Boolean, "true", "чередование цветов по строкам (false: по столбцам)"}},
        {"size_bordur", {S::Integer, "нет", "промежуток между ячейками"}},
        {"width_one_row", {S::Integer, "нет", "ширина первого столбца"}},
        {"width_row", {S::Integer, "нет", "ширина остальных столбцов"}},
        // grid
        {"font_fix", {S::Font, "нет", "шрифт и цвет текста заголовочных ячеек"}},
        {"font_cell", {S::Font, "нет", "шрифт и цвет текста ячеек"}},
        {"grid.color_noteven", {S::Colour, "нет", "цвет нечётных строк; таблица рисуется сама"}},
        {"grid.color_even", {S::Colour, "нет", "цвет чётных строк; таблица рисуется сама"}},
        {"color_fix", {S::Colour, "нет", "цвет заголовочных ячеек; таблица рисуется сама"}},
        {"draw_line", {S::Boolean, "false", "чередование цветов по строкам"}},
        {"width_fix", {S::Integer, "нет", "ширина первого столбца"}},
        {"print_column", {S::Integer, "нет", "число столбцов при печати"}},
        {"width_cell", {S::Integer, "нет", "ширина ячеек"}},
        {"ext_cells",
         {S::File, "нет",
          "расширение: текстовый файл с ячейками таблицы (строки#столбцы, затем по ячейке в строке)"}},
        // flash, media
        {"track_bar",
         {S::Object, "нет", "ползунок, который показывает место проигрывания и перематывает", "track_bar"}},
        {"loop", {S::Boolean, "false", "ролик повторяется по кругу"}},
        {"flash.load", {S::File, "нет", "файл ролика от папки программы; играет сразу, если он есть"}},
        {"media.load", {S::File, "нет", "звук или видео от папки программы; играет сразу"}},
        // diagram
        {"diagram.max",
         {S::Integer, "наибольшее значение файла", "масштаб полос; меньше текущего не бывает"}},
        {"height_line", {S::Integer, "20", "высота каждой полосы"}},
        {"color_separat", {S::Colour, "$C0C0C0", "цвет линий между полосами"}},
        {"color_polosa", {S::Colour, "$0000FF", "цвет полос"}},
        {"font_caption", {S::Font, "Verdana, белый", "шрифт подписей полос"}},
        {"font_number", {S::Font, "Verdana, белый", "шрифт чисел полос"}},
        {"margin", {S::Integer, "2", "отступ полосы от краёв"}},
        {"separate", {S::Integer, "2", "высота линии между полосами"}},
        {"diagram.load", {S::File, "нет", "файл строк имя=число, читается с диска"}},
        {"ext_load", {S::File, "нет", "расширение: файл строк имя=число, читается из архива, затем с диска"}},
        // tree_ex
        {"tree_ex.load", {S::File, "нет", "файл дерева с флажками: строка на узел, отступ, текст;ключ"}},
        {"tree_ex.check",
         {S::Boolean, "true", "узлы с ключом, загруженные после этого ключа, получают флажки"}},
        {"tree_ex.skin", {S::Skin, "нет", "читается и не используется"}},
        {"tree_ex.link_html",
         {S::Object, "нет", "HTML-окно, за страницей которого следует узел дерева", "html"}},
        {"color_bg", {S::Colour, "системный", "цвет фона дерева"}},
        {"color_bg_select", {S::Colour, "системный", "цвет фона выбранного узла, пока дерево в фокусе"}},
        {"color_text", {S::Colour, "системный", "цвет текста дерева"}},
        {"color_text_select", {S::Colour, "системный", "цвет текста выбранного узла, пока дерево в фокусе"}},
        {"color_track", {S::Colour, "нет", "цвет текста узла под мышью"}},
        {"color_scroll", {S::Colour, "системный", "цвет полос прокрутки"}},
        // list_img
        {"list_img.load", {S::File, "нет", "файл ленты: строка на картинку, картинка=имя;подсказка"}},
        {"list_img.color", {S::Colour, "белый", "цвет фона ленты"}},
        {"list_img.center", {S::Boolean, "false", "лента по центру"}},
        {"scroll", {S::Boolean, "false", "у ленты есть горизонтальная полоса прокрутки"}},
        {"next_button", {S::Object, "нет", "кнопка, которая двигает ленту вперёд", "button"}},
        {"prev_button", {S::Object, "нет", "кнопка, которая двигает ленту назад", "button"}},
        {"next_gif", {S::FieldList, "нет", "картинка ссылки «вперёд»*картинка, когда дальше некуда"}},
        {"prev_gif", {S::FieldList, "нет", "картинка ссылки «назад»*картинка, когда назад некуда"}},
        // any object on the catalogue's work page
        {"show_on_page",
         {S::Text, "на всех",
          "расширение: group или index — объект рабочей страницы виден только на странице группы или "
          "раздела"}},
        // the catalogue's parts list and picture (extensions)
        {"list_view.x_part_menu",
         {S::Boolean, "false",
          "расширение: правая кнопка на строке деталей открывает меню: копировать номер, строку, добавить в "
          "заказ"}},
        {"paint_box.x_part_menu",
         {S::Boolean, "false",
          "расширение: правая кнопка на выноске детали открывает меню детали вместо быстрого перехода"}},
        {"paint_box.x_zoom",
         {S::Boolean, "false",
          "расширение: Ctrl+колесо масштабирует схему, средняя кнопка или пробел с левой кнопкой сдвигают "
          "её"}},
        {"paint_box.x_zoom_label",
         {S::Object, "нет",
          "расширение: надпись, которая показывает масштаб схемы («Масштаб: 150 %») после каждого шага, «по "
          "размеру» и «100 %»",
          "label"}},
        {"paint_box.x_part_tips",
         {S::Boolean, "false",
          "расширение: подсказка с номером, названием и количеством детали над выноской; строка детали "
          "отмечается в таблице"}},
        // pop_menu
        {"pop_menu.caption", {S::MenuList, "", "тексты пунктов через ;"}},
        {"pop_menu.action", {S::MenuActions, "", "команды пунктов через ;"}},
        {"key", {S::MenuKeys, "нет", "сочетания клавиш пунктов через ;"}},
        {"last_caption", {S::MenuList, "нет", "тексты последних пунктов через ;"}},
        {"last_action", {S::MenuActions, "нет", "команды последних пунктов через ;"}},
        {"last_key", {S::MenuKeys, "нет", "сочетания клавиш последних пунктов через ;"}},
        {"glob_action", {S::Action, "нет", "команда пунктов без своей команды и шаблон избранного"}},
        {"menu_system", {S::Boolean, "false", "меню служит системным меню окна"}},
        {"length", {S::Integer, "0", "наибольшая длина текста пункта (0: без предела)"}},
        {"favorite", {S::Boolean, "false", "меню показывает избранное"}},
        {"history_back", {S::Object, "нет", "меню истории назад для дерева или HTML-окна"}},
        {"history_prev", {S::Object, "нет", "меню истории вперёд для дерева или HTML-окна"}},
        {"history_full", {S::Object, "нет", "меню всей истории дерева"}},
    };
    // Returned by reference; nothing changes the table after it is built.
    return table;
}

// The names the Cursor syntax accepts, compared without regard to letter case; a number is
// accepted as well.
const QStringList cursorNames = {
    "crDefault",   "crArrow",   "crCross",     "crIBeam",    "crSizeNESW", "crSizeNS",    "crSizeNWSE",
    "crSizeWE",    "crUpArrow", "crHourGlass", "crDrag",     "crNoDrop",   "crHSplit",    "crVSplit",
    "crMultiDrag", "crSQLWait", "crNo",        "crAppStart", "crHelp",     "crHandPoint", "crSizeAll"};

// As the runtime converts integers (decimal, or hexadecimal with "$" or "0x").
bool isInteger(const QString& text) {
    // A text that fails to convert yields each default, so both tests are false, while a parsed
    // number differs from at least one of the defaults. Example: "0" gives 0 and 0, and 0 != 1
    // makes the result true; "abc" gives 0 and 1 and is false.
    return StrToIntDef(text, 0) != 0 || StrToIntDef(text, 1) != 1;
}

// Stores the problem text only when the caller asked for one and returns false, so each check can
// end with return fail(...).
bool fail(QString* problem, const QString& text) {
    if (problem) *problem = text;
    return false;
}

} // namespace

// Keys that every built object type accepts besides its own, show_on_page among them.
QStringList CommonKeys() {
    return {"type",    "master", "top",     "left",  "width",       "height",
            "enabled", "cursor", "visible", "align", "show_on_page"};
}

// The whole key list of pop_menu, which gets no common keys.
QStringList MenuKeys() {
    return {"type",        "caption",  "action",       "key",          "last_caption",
            "last_action", "last_key", "glob_action",  "check",        "menu_system",
            "length",      "favorite", "history_back", "history_prev", "history_full"};
}

// An unknown type gives an empty list, and so do hot-key and nothing-building types.
QStringList KeysOfType(const QString& type) {
    QStringList keys;
    if (type == "pop_menu") {
        // pop_menu is tested before the registry, so its key list never comes from a registry
        // entry.
        keys = MenuKeys();
    } else if (const TTypeEntry* entry = FindObjectType(type)) {
        // These kinds list no keys here, though TypeHasKey accepts any key for them.
        if (entry->kind == TBuildKind::HotKeys || entry->kind == TBuildKind::Nothing) return {};
        // Common keys first, then the type's own keys from its registry entry; a key found in both
        // appears twice until removeDuplicates runs.
        keys = CommonKeys() + entry->keys.keys();
        // Window-kind types also list color, whether or not their own key table has it.
        if (entry->kind == TBuildKind::Window) keys << "color";
    }
    // Sorting first puts duplicates side by side, and removeDuplicates then keeps one of each,
    // leaving an alphabetical list.
    std::sort(keys.begin(), keys.end());
    keys.removeDuplicates();
    return keys;
}

// Follows the same rules as KeysOfType, one key at a time, with one difference: hot-key and
// nothing-building types accept every key instead of none.
bool TypeHasKey(const QString& type, const QString& key) {
    const TTypeEntry* entry = FindObjectType(type);
    // Checked before the pop_menu test, so a registry entry of these kinds wins for any type name.
    if (entry && (entry->kind == TBuildKind::HotKeys || entry->kind == TBuildKind::Nothing)) return true;
    // pop_menu keys are exactly MenuKeys, so common keys such as top or width are refused for it.
    if (type == "pop_menu") return MenuKeys().contains(key);
    // For a type the registry does not know, other than pop_menu, only the common keys pass.
    if (CommonKeys().contains(key)) return true;
    // color counts for window-kind types even when their own table lacks it, matching KeysOfType.
    if (entry && entry->kind == TBuildKind::Window && key == "color") return true;
    // Otherwise the key must be in the type's own key table; a type with no registry entry gives
    // false.
    return entry && entry->keys.contains(key);
}

// Example: KeyHelp("html", "color") finds the "html.color" row, while KeyHelp("label", "color")
// finds no "label.color" row and falls back to the bare "color" row. The result is nullptr when
// neither row exists.
const TKeyHelp* KeyHelp(const QString& type, const QString& key) {
    const auto& table = helpTable();
    auto it = table.constFind(type + '.' + key);
    if (it == table.cend()) it = table.constFind(key);
    // The pointer refers into the static table and stays valid after the call.
    return it == table.cend() ? nullptr : &*it;
}

// Returns true when the value fits the syntax; on false, problem (when not null) holds the reason.
// Syntaxes with no case below, such as text, files and object names, accept any value.
bool ValueParses(TValueSyntax syntax, const QString& value, QString* problem) {
    // Integer, Boolean, Colour, Align, TextAlign and Cursor test this trimmed text; Size, Font,
    // Anchor and Splash read the raw value.
    const QString v = value.trimmed();
    // The outer try turns an EConvertError thrown by ColorFromText into a font problem or a colour
    // problem, depending on the syntax being checked.
    try {
        switch (syntax) {
        case S::Integer:
            if (!isInteger(v)) return fail(problem, "не целое число");
            break;
        case S::Size:
            try {
                int n = 0;
                // Only a thrown EConvertError matters here; the parsed number n is discarded.
                PanelLayout::ParseSizeText(value, n);
            } catch (const EConvertError&) {
                return fail(problem, "не целое число и не процент");
            }
            break;
        case S::Boolean: {
            const QString l = v.toLower();
            // Only true, false, 1 and 0 pass, in any letter case, so "Yes" fails.
            if (l != "true" && l != "false" && l != "1" && l != "0")
                return fail(problem, "не true/false/1/0 (будет взято значение по умолчанию)");
            break;
        }
        case S::Colour:
            // An empty value fails before ColorFromText is tried, and an invalid colour fails
            // here. A conversion error reaches the outer catch instead.
            if (v.isEmpty() || !ColorFromText(v).isValid()) return fail(problem, "не цвет");
            break;
        case S::Font: {
            // name*size*colour*style; checked field by field so that no font
            // object (and no GUI) is needed.
            QString rest = value;
            // The font name is skipped, so any name is accepted.
            SplitHead(rest, "*");
            const QString size = SplitHead(rest, "*");
            const QString colour = SplitHead(rest, "*");
            // A missing size passes: "Arial" alone is fine, while "Arial*big" fails on its size.
            if (!size.isEmpty() && !isInteger(size))
                return fail(problem, "размер шрифта \"" + size + "\" не число");
            // The result is not used. Only an EConvertError thrown while reading the colour fails
            // the value, and it does so through the outer catch as a font problem. The style field
            // is never checked.
            if (!colour.isEmpty()) ColorFromText(colour);
            break;
        }
        case S::Anchor: {
            // Four space-separated fields, each an integer or "*": "0 * 10 *" passes and "0 10"
            // fails on the count. An empty value passes, and no field is checked for it.
            const QStringList fields = value.split(' ');
            if (!value.isEmpty() && fields.size() != 4)
                return fail(problem, "привязке нужны четыре поля через пробел");
            for (const QString& f : fields)
                if (!value.isEmpty() && f != "*" && !isInteger(f))
                    return fail(problem, "поле привязки \"" + f + "\" не число и не *");
            break;
        }
        case S::Align: {
            // Compared in lower case, so "Client" passes.
            static const QStringList names = {"none", "top", "bottom", "left", "right", "client", "custom"};
            if (!names.contains(v.toLower()))
                return fail(problem, "не выравнивание (none, top, bottom, left, right, client, custom)");
            break;
        }
        case S::TextAlign: {
            const QString l = v.toLower();
            // Text has only three alignments, so "justify" fails.
            if (l != "left" && l != "right" && l != "center")
                return fail(problem, "не left, right или center");
            break;
        }
        case S::Cursor: {
            bool named = false;
            for (const QString& n : cursorNames)
                named = named || n.compare(v, Qt::CaseInsensitive) == 0;
            // "crHandPoint" and "crhandpoint" pass by name and "5" passes as a number, while
            // "hand" fails.
            if (!named && !isInteger(v)) return fail(problem, "не имя и не номер указателя");
            break;
        }
        case S::Splash: {
            QString rest = value;
            // The first field, the picture, is skipped. Up to five more fields are checked, and
            // each must be empty or an integer: "a.gif*10*0*0*300*200" passes and "a.gif*x" fails.
            // Fields after the sixth are not read.
            SplitHead(rest, "*");
            for (int i = 0; i < 5 && !rest.isEmpty(); ++i)
                if (const QString f = SplitHead(rest, "*"); !f.isEmpty() && !isInteger(f))
                    return fail(problem, "поле заставки \"" + f + "\" не число");
            break;
        }
        default:
            break;
        }
    } catch (const EConvertError&) {
        // Every syntax other than Font is reported as a colour problem here.
        return fail(problem, syntax == S::Font ? "не шрифт (имя*размер*цвет*стиль)" : "не цвет");
    }
    return true;
}

// Gives the display name of a syntax, for showing next to a key's help.
QString SyntaxText(TValueSyntax syntax) {
    switch (syntax) {
    case S::Text:
        return "текст";
    case S::Integer:
        return "целое";
    case S::Size:
        return "целое или процент";
    case S::Boolean:
        return "логическое";
    case S::Colour:
        return "цвет";
    case S::Font:
        return "шрифт";
    case S::Anchor:
        return "привязка";
    case S::Align:
        return "выравнивание";
    case S::TextAlign:
        return "выравнивание текста";
    case S::Cursor:
        return "указатель";
    case S::Action:
        return "команды";
    case S::File:
        return "файл";
    case S::Object:
        return "имя объекта";
    case S::Objects:
        return "имена объектов через ;";
    case S::Skin:
        return "скин";
    case S::SkinFile:
        return "файл скина";
    case S::Splash:
        return "заставка";
    case S::FieldList:
        return "поля через *";
    case S::Type:
        return "тип";
    case S::MenuList:
        return "тексты через ;";
    case S::MenuKeys:
        return "сочетания клавиш через ;";
    case S::MenuActions:
        return "команды через ;";
    }
    // Reached only for a value that no case above matches, which gets an empty name.
    return {};
}
