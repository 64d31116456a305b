#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// Every screen the router can open, one picture each, and a page that shows them all: what
// `./kesto screens` writes. Runs in the started client; one screen at a time from the
// window's first screen, which it goes back to after each.
namespace client {

struct GalleryScreen {
    std::string name; // "Storyboard@Identifier" or a page class's name, "#state" after a state's
    bool byClass = false; // opened by class rather than from a storyboard
    std::string state; // seen after a user's step on it ("results" of a search), empty for none
    bool beforeLogin = false; // a state seen while no one is logged in: pictured before the login
};

struct GalleryEntry {
    std::string name;
    std::string picture; // the PNG's file name in the folder, empty when none was written
    std::string failure; // why the screen could not be opened, empty when it was
    std::string part; // for a part of another screen: what it is and where it is seen; empty for a screen
    std::string leftUp; // what the screen left up over the next one (closed by the gallery), empty for nothing
    bool web = false; // the picture shows a page drawn by the web engine
};

struct GalleryContext {
    std::string folder;
    // The address every host of the demo service answers under (its pages for the web screens).
    std::string serviceBase;
    // Waits until what the last step set off (requests, animations) has ended.
    std::function<void()> settle;
    // Only these names (empty: all).
    std::vector<std::string> only;
    // On a virtual clock, the moment each screen opens at: a screen's count-downs and dates
    // then read the same whichever screens were drawn before it. None: the clock runs on.
    std::optional<double> clockStart;
    // Waits (outside the clock, bounded) until the run's chat server and its agent are up:
    // empty when they are, else why not. None: the run has no chat server.
    std::function<std::string()> chatServer;
};

// The registries' screens: every storyboard scene, then every page class, in name order;
// the login screen first, as it is seen before the user is logged in. A screen seen in a
// second state too (a search's results, a list as a grid) is followed by that state.
std::vector<GalleryScreen> galleryScreens();

// What the route that opens the screen hands it: the first home deal for a deal page, its
// shop for the shop page, a sale's waves for the promotion list, the partner for the partner
// login, a deal share's configuration for the share sheet, a page of the demo service for
// another web screen, nothing for the rest.
platform::Value galleryParameters(const GalleryScreen& screen, const GalleryContext& context);

// Opens a screen as the router does: one the router only ever presents over the window
// (the login) as it presents it, the others from their scene ("Storyboard@Identifier") or,
// byClass, by their class's name. False when nothing was opened.
bool openThroughRouter(const std::string& name, const platform::Value& params, bool byClass);

// The journal of a gallery run ("gallery.journal" in the folder): a screen is marked
// before it is opened and again once its picture is written, so a run that ends while one
// opens can go on without it (resume) and says which screen ended it. A line is
// "open\tNAME" or "done\tNAME\tPICTURE\tFAILURE\tPART\tLEFT-UP\tweb" (the last field
// "web" when the picture shows a web page, else empty).
std::vector<GalleryEntry> readGalleryJournal(const std::string& folder);

// Opens, draws and leaves each screen not already in the journal (resume) or every screen,
// after "start", the first screen as the start left it; the list of all, in order.
std::vector<GalleryEntry> runGallery(const GalleryContext& context, bool resume);

// What a registered scene that is only a part of another screen is, and which screen shows it;
// empty for a screen of its own.
std::string galleryPartOf(const std::string& name);

// index.html: every picture side by side with its name, the parts of screens with where they
// are seen, the screens that failed with why.
bool writeGalleryIndex(const std::string& folder, const std::vector<GalleryEntry>& entries);

} // namespace client
