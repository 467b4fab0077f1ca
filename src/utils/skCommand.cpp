/*
 * Splits an action string into commands at each "//". The part before the first "*" becomes the
 * lower-cased verb, and the rest is split into non-empty arguments, so "Html_Load*h**p.htm//nil"
 * gives verb html_load, arguments h and p.htm, and rest "nil".
 */
#include "utils/skCommand.h"

#include "utils/uUtils.h"

TSkCommand::TSkCommand(const QString& action) {
    QString t = action;
    while (!t.isEmpty()) {
        QString segment = SplitHead(t, QStringLiteral("//"));
        const QString verb = SplitHead(segment, QStringLiteral("*"));
        // A segment with an empty verb, such as one produced by "////" or "*x", adds no command.
        if (verb.isEmpty()) continue;
        RCommand cmd;
        cmd.verb = verb.toLower();
        cmd.parameter = segment;
        cmd.rest = t;
        QString params = segment;
        while (!params.isEmpty()) {
            const QString piece = SplitHead(params, QStringLiteral("*"));
            if (!piece.isEmpty()) cmd.arguments << piece;
        }
        commands.push_back(std::move(cmd));
    }
}

QString TSkCommand::CommandText(int i) const {
    const RCommand& c = (*this)[i];
    QString out = c.verb;
    for (const QString& a : c.arguments)
        out += '*' + a;
    return out;
}
