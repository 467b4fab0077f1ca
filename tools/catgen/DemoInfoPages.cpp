// The demo's group information pages, written in windows-1251 like the rest
// of the catalogue's files.

#include "DemoInfoPages.h"
#include "GenSupport.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace catgen {

namespace {

// Fixed texts for one section's pages; purpose and note are shown as they are, and intervals
// become table rows.
struct TSectionText {
    const char* purpose;   // what the system does
    const char* intervals; // "what|when" pairs separated by ";"
    const char* note;
};

// What every section's pages say about the system the group belongs to.
const QHash<QString, TSectionText>& sectionTexts() {
    // Built once on first use and keyed by section key; pageOf falls back to the "body" texts for
    // a key that is not here.
    static const QHash<QString, TSectionText> texts = {
        {"engine",
         {"Детали группы относятся к двигателю 1.6: они образуют его несущую основу, механизм "
          "газораспределения "
          "или кривошипно-шатунный механизм и работают при высоких температурах и нагрузках.",
          "Проверка затяжки и отсутствия подтёков масла|каждые 15 000 км;Замена моторного масла и фильтра|15 "
          "000 км "
          "или 1 год;Замена ремня привода ГРМ с роликами|60 000 км",
          "Прокладки и самоконтрящиеся гайки при разборке заменяйте новыми. Болты головки блока затягивайте "
          "в четыре приёма от центра к краям."}},
        {"fuel",
         {"Детали группы подают топливо и воздух в двигатель и отводят отработавшие газы; от их "
          "герметичности "
          "зависят расход топлива и токсичность выхлопа.",
          "Проверка герметичности топливных трубок|каждые 15 000 км;Замена топливного фильтра|30 000 "
          "км;Замена "
          "воздушного фильтра|30 000 км",
          "Перед работами сбросьте давление в топливной системе. Уплотнительные кольца форсунок повторно не "
          "используйте."}},
        {"cooling",
         {"Детали группы поддерживают рабочую температуру двигателя: насос гонит охлаждающую жидкость, "
          "термостат и радиатор отводят лишнее тепло.",
          "Проверка уровня и плотности охлаждающей жидкости|каждые 15 000 км;Замена охлаждающей жидкости|75 "
          "000 км "
          "или 5 лет;Проверка состояния шлангов и хомутов|30 000 км",
          "Не открывайте пробку расширительного бачка на горячем двигателе. После замены жидкости удалите "
          "воздушные пробки."}},
        {"clutch",
         {"Детали группы соединяют двигатель с коробкой передач и плавно разъединяют их при переключении.",
          "Проверка свободного хода педали|каждые 15 000 км;Осмотр ведомого диска|при снятии коробки передач",
          "Нажимной диск крепите к маховику равномерно, крест-накрест, чтобы не покоробить кожух."}},
        {"gearbox",
         {"Детали группы передают крутящий момент на приводы колёс и меняют передаточное число.",
          "Проверка уровня масла в коробке передач|каждые 15 000 км;Замена трансмиссионного масла|75 000 км",
          "Сальники приводов при снятии приводов заменяйте. Сливную пробку ставьте с новой шайбой."}},
        {"drive",
         {"Детали группы передают вращение от коробки передач к передним колёсам при любом угле поворота и "
          "ходе подвески.",
          "Осмотр чехлов шарниров равных угловых скоростей|каждые 15 000 км;Замена смазки шарнира|при замене "
          "чехла",
          "Гайку ступицы затягивайте на колёсах, стоящих на земле, и законтрите вдавливанием буртика."}},
        {"front",
         {"Детали группы образуют переднюю подвеску: направляют колесо и гасят колебания кузова.",
          "Осмотр шаровых опор и сайлентблоков|каждые 15 000 км;Проверка углов установки колёс|30 000 км и "
          "после "
          "ремонта подвески",
          "Резьбовые соединения сайлентблоков затягивайте под нагрузкой, автомобиль стоит на колёсах."}},
        {"rear",
         {"Детали группы образуют заднюю подвеску на продольных рычагах с балкой и гасят колебания кузова.",
          "Осмотр амортизаторов и пружин|каждые 15 000 км;Проверка подшипников ступиц|30 000 км",
          "Подшипник задней ступицы повторно не используйте после снятия."}},
        {"steering",
         {"Детали группы передают усилие с рулевого колеса на поворотные кулаки передних колёс.",
          "Проверка люфта рулевого колеса|каждые 15 000 км;Осмотр чехлов рулевых тяг|15 000 км",
          "Гайки шаровых пальцев рулевых тяг затягивайте и шплинтуйте новыми шплинтами."}},
        {"brakes",
         {"Детали группы замедляют и останавливают автомобиль и удерживают его на стоянке.",
          "Проверка толщины колодок и дисков|каждые 15 000 км;Замена тормозной жидкости|2 года;Проверка "
          "стояночного тормоза|15 000 км",
          "После работ с гидроприводом прокачайте систему. Колодки меняйте сразу на обоих колёсах оси."}},
        {"electric",
         {"Детали группы вырабатывают, хранят и распределяют электрическую энергию и питают приборы "
          "автомобиля.",
          "Проверка натяжения ремня генератора|каждые 15 000 км;Проверка аккумуляторной батареи|15 000 "
          "км;Замена "
          "свечей зажигания|30 000 км",
          "Перед работами отключайте провод «минус» аккумуляторной батареи."}},
        {"body",
         {"Детали группы относятся к кузову и салону: обеспечивают прочность, защиту от коррозии и удобство.",
          "Смазка петель и замков дверей|каждые 15 000 км;Осмотр кузова на коррозию|1 год",
          "Крепёж панелей салона при снятии часто ломается: держите запас пистонов."}},
    };
    return texts;
}

// Escapes only &, < and >, with '&' first so the added entities stay intact.
QString html(const QString& s) {
    QString out = s;
    return out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// A bolt, nut, stud or screw, named so: pins, cotter pins, clips and tools
// that share a drawing with them are no threaded joints.
bool isFastener(const QString& name) {
    // A case-sensitive match on the start of the name only, so a name that merely contains one of
    // these words is not counted.
    for (const char* word : {"Болт", "Гайка", "Шпилька", "Винт"})
        if (name.startsWith(QString::fromUtf8(word))) return true;
    return false;
}

// Joints the additional information's torque tables (data\add\torque_*.txt)
// name, found by a piece of the part's name within a section (any section
// when empty); their figures are those tables' figures, so a group page
// never contradicts them.
struct TJoint {
    const char* section;
    const char* piece;
    const char* torque;
};
// The first matching entry wins, so order matters: a hub nut in "rear" gets 190–235 because its
// entry comes before the 226–250 entry that holds for any section.
const TJoint kJoints[] = {
    {"engine", "головки блока", "20 + 69–85 + 90° + 90°"},
    {"engine", "Болт шатуна", "44–54"},
    {"engine", "крепления маховика", "61–87"},
    {"engine", "поддона", "5–8"},
    {"engine", "крепления ролика", "34–42"},
    {"rear", "Гайка ступицы", "190–235"},
    {"", "Гайка ступицы", "226–250"},
    {"", "Болт колеса", "65–95"},
    {"front", "Гайка штока", "66–82"},
    {"rear", "крепления балки", "66–84"},
    {"steering", "Гайка М12x1,25", "27–33"},
    {"brakes", "Болт крепления скобы", "98–118"},
};

// The tightening torque of a part, in N·m: a joint of the torque tables,
// else by the thread size its name gives (the general table of
// data\add\torque.htm); empty for a part that is no fastener or whose
// thread is not named.
QString torqueOf(const TInfoPart& part, const QString& section) {
    // A joint entry takes priority over the thread size: a steering nut named with M12x1,25 gets
    // 27–33, not the 70–85 of size 12.
    if (!isFastener(part.name)) return {};
    for (const TJoint& j : kJoints)
        if ((!*j.section || section == QLatin1String(j.section)) &&
            part.name.contains(QString::fromUtf8(j.piece)))
            return QString::fromUtf8(j.torque);
    // Takes the first Cyrillic or Latin M followed by digits. For example, a bolt named with
    // M8x1,25 gives 8, so 20–25; sizes missing from the switch give nothing.
    static const QRegularExpression size(QString::fromUtf8("[МM](\\d+)"));
    const QRegularExpressionMatch m = size.match(part.name);
    if (!m.hasMatch()) return {};
    switch (m.captured(1).toInt()) {
    case 5:
        return "5–7";
    case 6:
        return "8–10";
    case 8:
        return "20–25";
    case 10:
        return "40–50";
    case 12:
        return "70–85";
    case 14:
        return "110–125";
    default:
        return {};
    }
}

// Builds one page as CR LF-joined lines: the heading, then purpose, torques, intervals, notes and
// links, with prev and next navigation at the end.
QString pageOf(const TInfoGroup& g, const QHash<QString, const TInfoGroup*>& byKey) {
    const TSectionText& text = sectionTexts().value(g.section, sectionTexts().value("body"));
    QStringList p;
    p << "<html><head>"
      << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
      << QString("<title>%1 (%2)</title>").arg(html(g.name), g.ind)
      << "<link rel=\"stylesheet\" href=\"info.css\">"
      << "</head><body>";
    p << QString("<p class=\"path\">%1 &nbsp;›&nbsp; группа %2</p>").arg(html(g.sectionCaption), g.ind);
    p << QString("<h1>%1</h1>").arg(html(g.name));
    p << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\"><tr><td valign=\"top\">";
    p << "<h2>Что это за узел</h2>"
      << "<p>" + QString::fromUtf8(text.purpose) + "</p>";
    // Collects at most four names, lowercased, for the sentence below; the count printed beside
    // them covers every part row.
    QStringList names;
    for (const TInfoPart& part : g.parts)
        if (!names.contains(part.name) && names.size() < 4) names << part.name.toLower();
    p << QString("<p>В группу входит деталей: <b>%1</b>, среди них %2.</p>")
             .arg(g.parts.size())
             .arg(html(names.join(", ")));
    // The page lies in data/info, so ../img points at the group picture written to data/img.
    p << QString("</td><td width=\"270\" valign=\"top\" align=\"right\">"
                 "<a href=\"../img/%1.jpg\"><img src=\"../img/%1.jpg\" width=\"255\" height=\"330\"></a>"
                 "<p class=\"hint\">Щёлкните по схеме, чтобы открыть её крупно</p></td></tr></table>")
             .arg(g.key);

    p << "<h2>Моменты затяжки</h2>";
    QStringList rows;
    // Tells a group with fasteners that have no known torque apart from one with no fasteners at
    // all, for the message shown when no row was produced.
    bool fasteners = false;
    for (const TInfoPart& part : g.parts) {
        fasteners = fasteners || isFastener(part.name);
        const QString t = torqueOf(part, g.section);
        if (!t.isEmpty())
            rows << QString("<tr><td>%1</td><td align=\"center\">%2</td></tr>").arg(html(part.name), t);
    }
    if (rows.isEmpty()) {
        p << QString(fasteners ? "<p>Своих моментов затяжки для крепежа группы каталог не задаёт."
                               : "<p>Резьбовых деталей в группе нет.") +
                 " Крепёж, которым узел ставится на место, затягивайте моментами "
                 "из раздела «Моменты затяжки» дополнительной информации (меню «Сервис»).</p>";
    } else {
        p << "<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\">"
          << "<tr><th align=\"left\">Соединение</th><th width=\"120\">Момент, Н·м</th></tr>" << rows
          << "</table>";
    }

    p << "<h2>Интервалы обслуживания</h2>"
      << "<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\">"
      << "<tr><th align=\"left\">Работа</th><th width=\"170\">Периодичность</th></tr>";
    // Each "work|interval" pair becomes a row: the text before the first '|' and the text after
    // it. For example, "A|B" gives A and B.
    for (const QString& pair : QString::fromUtf8(text.intervals).split(';'))
        p << QString("<tr><td>%1</td><td align=\"center\">%2</td></tr>")
                 .arg(html(pair.section('|', 0, 0)), html(pair.section('|', 1)));
    p << "</table>";

    p << "<h2>Примечания</h2>"
      << "<ul><li>" + html(QString::fromUtf8(text.note)) + "</li>";
    // Distinct variant marks in first-seen order; the note about variants appears only when some
    // part has one.
    QStringList variants;
    for (const TInfoPart& part : g.parts)
        if (!part.variant.isEmpty() && !variants.contains(part.variant)) variants << part.variant;
    if (!variants.isEmpty())
        p << "<li>Детали с пометкой " + html(variants.join(", ")) +
                 " в колонке «Вариант» ставятся только на соответствующее исполнение.</li>";
    p << "<li>Детали с пометкой «+» в колонке «Запас» поставляются в запасные части отдельно.</li></ul>";

    p << "<h2>Связанные группы</h2><p>";
    QStringList links;
    // Keys with no group are dropped, and the fallback sentence appears when no link is left.
    for (const QString& key : g.links)
        if (const TInfoGroup* other = byKey.value(key))
            links << QString("<a href=\"%1.htm\">%2 (%3)</a>").arg(key, html(other->name), other->ind);
    if (links.isEmpty()) links << "Схема группы не ссылается на другие группы.";
    p << links.join(" &nbsp;·&nbsp; ") << "</p>";
    p << "<p class=\"nav\">";
    // An empty or unknown key gives nullptr from value(), so the first and last groups of a
    // section lack the prev or next link.
    if (const TInfoGroup* prev = byKey.value(g.prev))
        p << QString("<a href=\"%1.htm\">‹ %2</a> &nbsp;&nbsp; ").arg(prev->key, html(prev->name));
    if (const TInfoGroup* next = byKey.value(g.next))
        p << QString("<a href=\"%1.htm\">%2 ›</a>").arg(next->key, html(next->name));
    p << "</p></body></html>";
    return p.join("\r\n") + "\r\n";
}

// Stored with LF line ends and written with CR LF, like the pages.
const char* const kStyle = R"(body { font-family: "DejaVu Sans"; font-size: 10pt; color: #1F2A37; }
h1 { font-size: 17pt; color: #12325B; margin-top: 2px; margin-bottom: 8px; }
h2 { font-size: 12pt; color: #12325B; margin-top: 14px; margin-bottom: 4px; }
p.path { color: #6B7785; font-size: 9pt; margin-bottom: 0px; }
p.hint { color: #6B7785; font-size: 8pt; }
p.nav { margin-top: 16px; }
th { background-color: #E8EEF5; color: #12325B; }
table.grid { border-color: #C9D3DF; }
a { color: #B34700; }
)";

} // namespace

// Relative to the catalogue folder, with backslashes, as written into result.xml's html attribute.
// It names the file that WriteDemoInfoPages writes under data/info.
QString InfoPageName(const QString& groupKey) {
    return "data\\info\\" + groupKey + ".htm";
}

bool WriteDemoInfoPages(const QString& dataFolder, const std::vector<TInfoGroup>& groups) {
    const QString folder = QDir(dataFolder).filePath("info");
    if (!QDir().mkpath(folder)) return false;
    // Holds pointers into groups, which must outlive this call; with duplicate keys, the later
    // group replaces the earlier one.
    QHash<QString, const TInfoGroup*> byKey;
    for (const TInfoGroup& g : groups)
        byKey.insert(g.key, &g);
    const TTextCodec cp1251(true);
    bool ok = true;
    // Every page is written even after a failed one; the stylesheet comes last, and the result is
    // false if any file failed to close.
    for (const TInfoGroup& g : groups) {
        TFileSink out(folder + "/" + g.key + ".htm");
        out << cp1251.bytes(pageOf(g, byKey));
        ok = out.close() && ok;
    }
    TFileSink css(folder + "/info.css");
    css << cp1251.bytes(QString::fromUtf8(kStyle).replace("\n", "\r\n"));
    return css.close() && ok;
}

} // namespace catgen
