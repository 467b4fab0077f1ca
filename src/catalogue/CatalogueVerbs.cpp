/*
 * Keeps a fixed table of the command verbs that the description files may use, and answers whether
 * a name is one of them. It also says which host object types a description file may place and
 * which keys each type accepts. Going by their contents, the rows give the description files a
 * verb belongs to, the verb, its argument form and a Russian description. Rows marked "расширение"
 * (extension) describe x_ verbs. A verb can appear in more than one row, as print does for the
 * main and print windows.
 */
#include "catalogue/CatalogueVerbs.h"

#include <algorithm>

const std::vector<TCatalogueVerb>& CatalogueVerbs() {
    // The function-local static is built once, on the first call, and the same reference is
    // returned every time after that.
    static const std::vector<TCatalogueVerb> verbs = {
        {"struct_main.txt, struct_work.txt", "show_find", "", "окно поиска; найденная группа открывается"},
        {"struct_main.txt, struct_work.txt", "show_fast_go", "", "окно быстрого перехода по указателю"},
        {"struct_main.txt, struct_work.txt", "zap", "раздел[\\раздел]",
         "список групп раздела указателя (tree_ind.xml)"},
        {"struct_main.txt, struct_work.txt", "go_main", "", "главная страница"},
        {"struct_main.txt, struct_work.txt", "go_group", "",
         "раздел указателя, в котором лежит показанная группа"},
        {"struct_main.txt, struct_work.txt", "print", "", "печать страницы группы"},
        {"struct_main.txt, struct_work.txt", "show_favore", "", "меню избранных групп под кнопкой"},
        {"struct_main.txt, struct_work.txt", "show_favore_del", "", "меню удаления избранных групп"},
        {"struct_main.txt, struct_work.txt", "add_favore", "", "добавляет показанную группу в избранное"},
        {"struct_main.txt, struct_work.txt", "favore_go", "ключ группы", "показывает избранную группу"},
        {"struct_main.txt, struct_work.txt", "favore_del", "ключ группы", "удаляет группу из избранного"},
        {"struct_main.txt, struct_work.txt", "show_hitory", "", "окно истории просмотра"},
        {"struct_main.txt, struct_work.txt", "hitory_next", "", "следующая группа истории"},
        {"struct_main.txt, struct_work.txt", "hitory_prev", "", "предыдущая группа истории"},
        {"struct_main.txt, struct_work.txt", "show_info_zap", "", "страница информации о группе"},
        {"struct_main.txt, struct_work.txt", "show_dop_inf", "", "окно дополнительной информации"},
        {"struct_main.txt, struct_work.txt", "show_html_dop_info", "", "раздел дополнительной информации"},
        {"struct_main.txt, struct_work.txt", "x_zoom_in", "", "расширение: увеличивает схему на шаг"},
        {"struct_main.txt, struct_work.txt", "x_zoom_out", "", "расширение: уменьшает схему на шаг"},
        {"struct_main.txt, struct_work.txt", "x_zoom_fit", "", "расширение: схема целиком в окне"},
        {"struct_main.txt, struct_work.txt", "x_zoom_actual", "",
         "расширение: схема в натуральную величину (100 %)"},
        {"struct_main.txt, struct_work.txt", "x_show_areas", "",
         "расширение: обводит все зоны схемы; повторная команда убирает обводку"},
        {"struct_main.txt, struct_work.txt", "x_copy_number", "",
         "расширение: копирует номер детали выделенной строки"},
        {"struct_main.txt, struct_work.txt", "x_copy_row", "",
         "расширение: копирует выделенную строку таблицы деталей"},
        {"struct_main.txt, struct_work.txt", "x_variant", "вариант",
         "расширение: показывает детали одного варианта (пусто: все); действие выпадающего списка вариантов"},
        {"struct_main.txt, struct_work.txt", "x_order_show", "",
         "расширение: окно списка заказа (struct_order.txt)"},
        {"struct_main.txt, struct_work.txt, struct_find.txt, struct_order.txt", "x_order_add",
         "[номер детали]",
         "расширение: добавляет деталь в список заказа; без номера — выбранную деталь (в окне заказа — "
         "набранный номер)"},
        {"struct_main.txt, struct_work.txt, struct_order.txt", "x_order_remove", "",
         "расширение: удаляет выбранную строку заказа"},
        {"struct_main.txt, struct_work.txt, struct_order.txt", "x_order_clear", "",
         "расширение: очищает список заказа"},
        {"struct_main.txt, struct_work.txt, struct_order.txt", "x_order_csv", "",
         "расширение: сохраняет заказ в файл CSV (UTF-8, «;»)"},
        {"struct_main.txt, struct_work.txt, struct_order.txt", "x_order_print", "[шаблон]",
         "расширение: печать заказа через просмотр по шаблону (без него data\\hablon_order.htm)"},
        {"struct_main.txt, struct_work.txt, struct_find.txt", "x_where_used", "[номер детали]",
         "расширение: группы, в которых есть деталь с этим номером (окно поиска); без номера — выбранная "
         "деталь"},
        {"struct_main.txt, struct_work.txt", "x_pdf_group", "",
         "расширение: страница показанной группы в файл PDF"},
        {"struct_main.txt, struct_work.txt", "x_pdf_section", "[раздел[\\раздел]]",
         "расширение: все группы раздела указателя в один файл PDF, закладка на каждую группу; без раздела — "
         "показанный"},
        {"struct_find.txt", "set_find", "режим*надпись*подсказка",
         "режим поиска: 0 номер, 1 группа, 2 название"},
        {"struct_find.txt", "set_fast_find", "", "поиск по мере набора включается и выключается"},
        {"struct_find.txt", "enter_find", "", "ищет набранный текст"},
        {"struct_find.txt", "x_find_mode", "режим*файл колонок*надпись",
         "расширение: нестрогий поиск, ё = е; режимы number (номер без тире, пробелов и точек, любая его "
         "часть), "
         "part_words и group_words (начала слов в названиях деталей и групп), where_used (группы с деталью "
         "этого номера)"},
        {"struct_fast_go.txt", "go_to", "", "переходит к выбранному узлу указателя"},
        {"struct_history.txt", "find_text", "", "ищет набранный текст в истории"},
        {"struct_print.txt", "print", "", "печать всех страниц или выбранных в диалоге печати"},
        {"struct_print.txt", "print_select", "", "то же, что print"},
        {"struct_print.txt", "print_event", "", "печать чётных страниц"},
        {"struct_print.txt", "print_no_event", "", "печать нечётных страниц"},
        {"struct_print.txt", "orient_page", "", "книжная или альбомная ориентация"},
        {"struct_print.txt", "first_page", "", "первая страница"},
        {"struct_print.txt", "prev_page", "", "предыдущая страница"},
        {"struct_print.txt", "next_page", "", "следующая страница"},
        {"struct_print.txt", "last_page", "", "последняя страница"},
        {"struct_print.txt", "goto_page", "", "переход к странице по номеру"},
        {"struct_print.txt", "zoom_page", "", "режим увеличения: щелчок по странице меняет масштаб"},
        {"struct_print.txt", "move_page", "", "режим перемещения: страница двигается мышью"},
        {"struct_print.txt", "print_zoom", "", "режим масштаба печати"},
        {"struct_print.txt", "one_page", "", "одна страница"},
        {"struct_print.txt", "two_page", "", "две страницы рядом"},
        {"struct_print.txt", "fit_page", "", "страница целиком"},
        {"struct_print.txt", "fit_width_page", "", "по ширине страницы"},
        {"struct_print.txt", "num_page", "", "номера страниц включаются и выключаются"},
        {"struct_print.txt", "zoom", "", "масштаб из списка (действие выпадающего списка)"},
        {"struct_viewpic.txt", "save_as", "", "сохраняет картинку в файл"},
        {"struct_viewpic.txt", "wallpaper", "", "делает картинку фоном рабочего стола"},
    };
    // Each caller shares this one vector, so a lookup never copies the table.
    return verbs;
}

// Gives true when any row holds verb; a verb listed more than once, such as print, needs only one
// match.
bool IsCatalogueVerb(const QString& verb) {
    const auto& all = CatalogueVerbs();
    // QString equality is exact and case-sensitive, so "print" matches while "Print" or " print"
    // do not.
    return std::any_of(all.begin(), all.end(), [&](const TCatalogueVerb& v) { return v.verb == verb; });
}

QStringList HostObjectKeys(const QString& type) {
    // Type names are matched case-sensitively. The key x_part_menu is accepted by both list_view
    // and paint_box.
    if (type == "list_view") return {"anchor", "color_select", "x_part_menu"};
    // Only paint_box takes the zoom keys (x_zoom, x_zoom_label) and x_part_tips; list_view alone
    // takes color_select.
    if (type == "paint_box") return {"anchor", "x_zoom", "x_part_tips", "x_part_menu", "x_zoom_label"};
    // Any other type, including an empty string, accepts no keys.
    return {};
}

QStringList HostObjectTypes(const QString& descriptionFile) {
    // The file name is lowered first, so "STRUCT_MAIN.TXT" matches. The whole string is compared,
    // so a name with a folder in front, such as "data\struct_main.txt", matches nothing.
    const QString file = descriptionFile.toLower();
    // The main and work windows may host both a list view and a picture box.
    if (file == "struct_main.txt" || file == "struct_work.txt") return {"list_view", "paint_box"};
    if (file == "struct_find.txt" || file == "struct_history.txt" || file == "struct_order.txt")
        return {"list_view"};
    // Other description files, such as struct_print.txt, struct_fast_go.txt and
    // struct_viewpic.txt, get no host object types even though they have verbs in the table.
    return {};
}
