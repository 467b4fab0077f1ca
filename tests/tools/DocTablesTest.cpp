// The reference tables in docs/ are what the generator writes from the
// program's tables today: a type, key or verb added without regenerating
// them fails here.

#include "DocTables.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DocTables, TheCommittedTablesAreWhatTheGeneratorWrites) {
    for (const TDocFile& f : ReferenceFiles()) {
        QFile file(QStringLiteral(AUTOPARTS_SOURCE_DIR "/docs/") + f.name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.name.toStdString();
        EXPECT_TRUE(QString::fromUtf8(file.readAll()) == f.text)
            << "docs/" << f.name.toStdString() << " differs: run  cmake --build build --target docs";
    }
}

TEST(DocTables, EveryTypeAndVerbIsListed) {
    const std::vector<TDocFile> files = ReferenceFiles();
    ASSERT_EQ(files.size(), 3u);
    for (const char* word : {"`tree_ex`", "`hot_key`", "`list_view`"})
        EXPECT_TRUE(files[0].text.contains(word)) << word;
    for (const char* word : {"## sp_button", "`but_next_tree`", "`glob_action`"})
        EXPECT_TRUE(files[1].text.contains(word)) << word;
    for (const char* word : {"`form_show`", "`tree_go`", "`zap`", "`go_to`"})
        EXPECT_TRUE(files[2].text.contains(word)) << word;
}
