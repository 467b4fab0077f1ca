// Every key and verb the runtime knows has its syntax and help (so the linter
// checks it and the author documentation lists it), and the value checks
// agree with the runtime's parsers.

#include "runtime/skKeySyntax.h"
#include "runtime/skDispatch.h"
#include "runtime/skTypeRegistry.h"
#include "runtime/skVerbHelp.h"

#include <gtest/gtest.h>

namespace {

// Collects every type.key pair that has no help entry instead of stopping at the first, so one run
// names all of the gaps in the failure message.
TEST(KeySyntax, EveryKeyOfEveryTypeHasHelp) {
    QStringList missing;
    for (const TTypeEntry& type : ObjectTypes())
        for (const QString& key : KeysOfType(type.name))
            if (!KeyHelp(type.name, key)) missing << type.name + "." + key;
    EXPECT_TRUE(missing.isEmpty()) << "add these to skKeySyntax.cpp: " << missing.join(", ").toStdString();
}

// Same collect-then-report walk over the built-in verbs; an empty list is the only passing state.
TEST(KeySyntax, EveryBuiltInVerbHasHelp) {
    QStringList missing;
    for (const QString& verb : BuiltInVerbs())
        if (!VerbHelp(verb)) missing << verb;
    EXPECT_TRUE(missing.isEmpty()) << "add these to skVerbHelp.cpp: " << missing.join(", ").toStdString();
}

// Key membership is per type and spelling-exact: pop_menu lacks top although button has it.
// hot_key answers true for any key name yet lists no keys, so the help walk in the first test
// checks nothing for it.
TEST(KeySyntax, KeysBelongToTheirTypes) {
    EXPECT_TRUE(TypeHasKey("button", "caption"));
    EXPECT_TRUE(TypeHasKey("button", "top"));
    EXPECT_FALSE(TypeHasKey("button", "captoin"));
    EXPECT_TRUE(TypeHasKey("form", "color"));
    EXPECT_TRUE(TypeHasKey("pop_menu", "glob_action"));
    EXPECT_FALSE(TypeHasKey("pop_menu", "top"));
    EXPECT_TRUE(TypeHasKey("hot_key", "anything"));
    EXPECT_TRUE(KeysOfType("hot_key").isEmpty());
}

TEST(KeySyntax, ValuesParseAsTheRuntimeReadsThem) {
    using S = TValueSyntax;
    struct Row {
        S syntax;
        const char* value;
        bool parses;
    };
    // Each row pairs a syntax with a text and whether it must parse. Integers take a $ prefix but
    // not the letter O or an empty text; a size allows no space before %; booleans are trimmed and
    // case-blind but yes is refused; colours take #, $ or bare hex digits but no names; font
    // fields split on * and may be empty, but a size must be a number and a colour must be in
    // colour syntax; anchors need exactly four fields, each a number or *; splash fields after the
    // file must be numbers.
    const Row rows[] = {
        {S::Integer, "12", true},
        {S::Integer, "-3", true},
        {S::Integer, "1O", false},
        {S::Integer, "", false},
        {S::Integer, "$1F", true},
        {S::Size, "50%", true},
        {S::Size, "50 %", false},
        {S::Boolean, " TRUE ", true},
        {S::Boolean, "0", true},
        {S::Boolean, "yes", false},
        {S::Colour, "#1E90FF", true},
        {S::Colour, "$FF901E", true},
        {S::Colour, "FF0000", true},
        {S::Colour, "red", false},
        {S::Colour, "#GG0000", false},
        {S::Font, "Verdana*8*#000080*b", true},
        {S::Font, "**#FF0000", true},
        {S::Font, "Arial*big", false},
        {S::Font, "Arial*8*blue", false},
        {S::Anchor, "10 10 10 10", true},
        {S::Anchor, "* * 5 5", true},
        {S::Anchor, "1 2 3", false},
        {S::Anchor, "1 2 x 4", false},
        {S::Align, "Client", true},
        {S::Align, "middle", false},
        {S::Cursor, "crHandPoint", true},
        {S::Cursor, "140", true},
        {S::Cursor, "hand", false},
        {S::Splash, "s.bmp*10*0*0*100*100", true},
        {S::Splash, "s.bmp*ten", false},
    };
    // The failure text names the syntax and the value, since a table row has no name of its own.
    for (const Row& r : rows)
        EXPECT_EQ(ValueParses(r.syntax, r.value), r.parses)
            << SyntaxText(r.syntax).toStdString() << " " << r.value;
}

} // namespace
