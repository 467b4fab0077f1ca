/*
 * Answers two lookups about built-in verbs: what help record a verb has, and what kind of object
 * its first argument names. Each lookup reads a function-local static table that is built on the
 * first call and never changed afterwards. VerbHelp returns a pointer into its table or null.
 * VerbObjectType tries an exact-name table first, then a list of name prefixes, and returns an
 * empty string when neither matches. The two tables are independent, so a verb can have help but
 * no object type: form_close, run and help each have help but get an empty type.
 */
#include "runtime/skVerbHelp.h"

#include <QHash>

const TVerbHelp* VerbHelp(const QString& verb) {
    // Entries that give a third value set fileArgument, counted from 0 within the "*"-separated
    // arguments; all other entries keep the struct's default of -1. For example, media_load
    // ("плеер*файл", 1) names its file in the second argument, and form_show (0) names it in the
    // first. Keys are compared case-sensitively, so only the lower-case spellings listed here are
    // found.
    static const QHash<QString, TVerbHelp> table = {
        {"click_but", {"кнопка", "нажимает кнопку, как мышью"}},
        {"click_spbut", {"кнопка", "нажимает кнопку sp_button"}},
        {"spbutton_down", {"кнопка*состояние", "нажимает (true) или отжимает (false) кнопку sp_button"}},
        {"sbutton_down", {"кнопка", "переключает кнопку sp_button"}},
        {"form_close", {"[результат]", "закрывает окно; без результата завершает программу"}},
        {"form_mini", {"", "сворачивает окно"}},
        {"form_maxi", {"", "разворачивает окно или возвращает обычный размер"}},
        {"form_show", {"файл описания", "показывает окно, описанное файлом, и ждёт его закрытия", 0}},
        {"menu_show", {"меню*[кнопка]", "показывает всплывающее меню под кнопкой"}},
        {"menu_del_favore", {"значение", "удаляет пункт избранного"}},
        {"media_load", {"плеер*файл", "загружает и играет звук или видео", 1}},
        {"media_pause", {"плеер", "пауза"}},
        {"media_stop", {"плеер", "останавливает и перематывает в начало"}},
        {"media_play", {"плеер", "играет"}},
        {"flash_view", {"ролик", "открывает ролик во внешней программе"}},
        {"flash_load", {"ролик*файл", "загружает и играет ролик", 1}},
        {"flash_pause", {"ролик", "пауза или продолжение"}},
        {"flash_play", {"ролик", "играет"}},
        {"flash_stop", {"ролик", "останавливает на первом кадре"}},
        {"run", {"программа*[параметры]", "запускает программу или открывает файл", 0}},
        {"html_back", {"HTML-окно", "назад по истории страниц"}},
        {"html_forward", {"HTML-окно", "вперёд по истории страниц"}},
        {"html_copy", {"HTML-окно", "копирует выделенный текст"}},
        {"html_sel_all", {"HTML-окно", "выделяет весь текст"}},
        {"html_load", {"HTML-окно*файл", "показывает страницу", 1}},
        {"html_print", {"HTML-окно", "печатает страницу"}},
        {"html_preview", {"HTML-окно", "предварительный просмотр печати"}},
        {"html_go_top", {"HTML-окно", "прокручивает страницу в начало"}},
        {"html_go_history", {"HTML-окно*номер", "переходит к странице истории (0 - последняя)"}},
        {"grid_print", {"таблица", "печатает таблицу"}},
        {"label", {"надпись*текст", "меняет текст надписи"}},
        {"combo_load", {"список*файл", "загружает строки выпадающего списка из файла", 1}},
        {"tree_go_history", {"дерево*номер", "переходит к узлу истории дерева"}},
        {"tree_back", {"дерево", "назад по истории дерева"}},
        {"tree_forward", {"дерево", "вперёд по истории дерева"}},
        {"tree_del_favorite", {"дерево", "удаляет выбранный узел из избранного"}},
        {"tree_add_favorite", {"дерево", "добавляет выбранный узел в избранное"}},
        {"tree_go", {"дерево*ключ", "выбирает узел с ключом"}},
        {"tree_show_or_hide", {"дерево", "показывает или скрывает дерево"}},
        {"tree_next", {"дерево", "следующий видимый узел"}},
        {"tree_prev", {"дерево", "предыдущий видимый узел"}},
        {"tree_expand", {"дерево", "раскрывает все узлы"}},
        {"tree_collapse", {"дерево", "сворачивает все узлы"}},
        {"treeex_add_favorite", {"дерево", "добавляет выбранный узел дерева с флажками в избранное"}},
        {"treeex_go", {"дерево*ключ", "выбирает узел с ключом"}},
        {"treeex_check_all", {"дерево", "отмечает все флажки"}},
        {"treeex_un_check_all", {"дерево", "снимает все флажки"}},
        {"treeex_show_or_hide", {"дерево", "показывает или скрывает дерево"}},
        {"treeex_next", {"дерево", "следующий видимый узел"}},
        {"treeex_prev", {"дерево", "предыдущий видимый узел"}},
        {"visible", {"объект*[состояние]", "показывает (true) или скрывает (false) объект"}},
        {"enabled", {"объект*[состояние]", "включает (true) или выключает (false) объект"}},
        {"split_show_or_hide", {"разделитель", "показывает или скрывает разделитель и его панель"}},
        {"panel_show_or_hide", {"панель", "показывает или скрывает панель"}},
        {"parpanel_show_or_hide", {"панель", "показывает или скрывает панель parent_panel"}},
        {"spbutton_show_or_hide", {"кнопка", "показывает или скрывает кнопку sp_button"}},
        {"button_show_or_hide", {"кнопка", "показывает или скрывает кнопку"}},
        {"img_load", {"картинка*файл", "показывает картинку", 1}},
        {"img_save_as", {"картинка", "сохраняет картинку в JPEG"}},
        {"img_wallpaper", {"картинка", "делает картинку фоном рабочего стола"}},
        {"img_visible", {"картинка*[состояние]", "показывает или скрывает картинку"}},
        {"img_print", {"картинка", "печатает картинку"}},
        {"ext_view_picture", {"файл", "расширение: открывает картинку в окне просмотра", 0}},
        {"help_id", {"слово", "запоминает ключевое слово справки"}},
        {"help", {"файл справки*[слово]", "открывает справку", 0}},
        {"test", {"a*b", "показывает сообщение a*b (для проверки описаний)"}},
        {"nil", {"", "ничего не делает"}},
    };
    // constFind on the const table does not detach it. Because the table is never modified, the
    // address returned from the element stays valid for the whole program run.
    const auto it = table.constFind(verb);
    return it == table.cend() ? nullptr : &*it;
}

QString VerbObjectType(const QString& verb) {
    // Verbs whose names share no common prefix with their group are listed here one by one. The
    // value "*" for visible and enabled means the argument may name any object.
    static const QHash<QString, QString> exact = {
        {"click_but", "button"},          {"button_show_or_hide", "button"}, {"click_spbut", "sp_button"},
        {"spbutton_down", "sp_button"},   {"sbutton_down", "sp_button"},     {"spbutton_show_or_hide", "sp_button"},
        {"menu_show", "pop_menu"},        {"grid_print", "grid"},            {"label", "label"},
        {"combo_load", "combo_box"},      {"visible", "*"},                  {"enabled", "*"},
        {"split_show_or_hide", "split"},  {"panel_show_or_hide", "panel"},   {"parpanel_show_or_hide", "parent_panel"},
    };
    // An exact entry wins before any prefix is tried; for example, grid_print gives "grid" even
    // though the header groups it with the HTML verbs.
    if (const auto it = exact.constFind(verb); it != exact.cend()) return *it;
    // The first prefix the verb starts with decides its type. For example, "media_load" matches no
    // exact entry and starts with "media_", so it gives "media". "treeex_go" does not start with
    // "tree_", because its fifth character is 'e'.
    static const QList<QPair<QString, QString>> prefixes = {
        {"media_", "media"}, {"flash_", "flash"}, {"html_", "html"}, {"treeex_", "tree_ex"}, {"tree_", "tree"}, {"img_", "image"}};
    for (const auto& [prefix, type] : prefixes)
        if (verb.startsWith(prefix)) return type;
    // Verbs such as run, form_close, help and nil get an empty type, because their first argument
    // names no object.
    return {};
}
