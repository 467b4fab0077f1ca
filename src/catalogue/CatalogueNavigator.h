#pragma once
// What the find, fast-go and history windows need of the window that shows
// the catalogue: its session, and the steps that show a group there.

#include <pugixml.hpp>

class TCatalogueSession;

class TCatalogueNavigator {
public:
    virtual ~TCatalogueNavigator() = default;
    virtual TCatalogueSession& Session() = 0;
    virtual const TCatalogueSession& Session() const = 0;
    // Shows the group's page, recorded in the history when record is set.
    virtual void ShowGroup(pugi::xml_node group, bool record) = 0;
    // Brings the work page (the group and index pages) to the front.
    virtual void ActivateWorkPage() = 0;
    // True once a page with a picture (or a group without one) was shown.
    virtual bool PicturePresent() const = 0;
};
