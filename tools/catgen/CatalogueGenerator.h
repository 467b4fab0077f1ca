#pragma once
// Writes catalogues in the system's own formats: large made-up ones for
// benchmarks and tests (group and part counts as parameters, a few pictures
// shared by many groups, the same output for the same seed).

#include <QString>
#include <cstdint>

struct TCatalogueParams {
    int Groups = 40000;
    int PartsPerGroup = 21;
    int Pictures = 8; // distinct pictures, shared round-robin by the groups
    int PictureWidth = 800;
    int PictureHeight = 600;
    uint32_t Seed = 1;
    bool Cp1251 = false; // windows-1251 instead of UTF-8
};

// Writes data/result.xml, data/tree_ind.xml, data/caption_det.txt and the
// pictures under data/img/ below folder (created when missing). False when
// a file cannot be written.
bool WriteLargeCatalogue(const QString& folder, const TCatalogueParams& params);

// Writes the demo catalogue's data into demoFolder (the folder that holds
// struct_main.txt): data/result.xml, data/tree_ind.xml, data/caption_det.txt
// (all windows-1251) and the exploded-view and section pictures under
// data/img/, each picture drawn together with its hot areas. The output is
// the same byte for byte on every run. False when a file cannot be written.
bool WriteDemoCatalogue(const QString& demoFolder);
