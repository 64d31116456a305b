/*
 * Shows the rendered screen in one GTK 3 window and turns its mouse, wheel and keyboard input into
 * touches, keys and text. GTK signals arrive at small static handlers that pass them to Impl,
 * which sends them on to a Window or the first responder. Impl::frame renders, and when the
 * picture has changed copies it to a Cairo surface and queues a repaint; a display link calls it
 * too. The simulate methods make events that end in the same handlers. GTK and GDK functions are
 * reached through a table loaded at run time, so displayAvailable has to succeed before the window
 * is built.
 */
#include "platform/ui/DesktopHost.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/ui/Keyboard.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/OpenedLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopGlib.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Render.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowKeys.h"

namespace platform {

namespace {

// GTK is opened the first time a display is asked for: a headless start never loads the
// toolkit and the twenty libraries under it, whose linking was a good part of the start.
#define KESTO_GTK_CALLS(X) \
    X(gdk_display_get_default_seat) \
    X(gdk_display_put_event) \
    X(gdk_event_free) \
    X(gdk_event_new) \
    X(gdk_event_set_device) \
    X(gdk_keyval_from_name) \
    X(gdk_keyval_to_unicode) \
    X(gdk_seat_get_keyboard) \
    X(gdk_seat_get_pointer) \
    X(gdk_test_simulate_button) \
    X(gdk_window_get_display) \
    X(gtk_container_add) \
    X(gtk_drawing_area_new) \
    X(gtk_im_context_filter_keypress) \
    X(gtk_im_context_get_preedit_string) \
    X(gtk_im_context_set_client_window) \
    X(gtk_im_multicontext_new) \
    X(gtk_init_check) \
    X(gtk_main_do_event) \
    X(gtk_widget_add_events) \
    X(gtk_widget_destroy) \
    X(gtk_widget_get_allocated_height) \
    X(gtk_widget_get_allocated_width) \
    X(gtk_widget_get_window) \
    X(gtk_widget_grab_focus) \
    X(gtk_widget_queue_draw) \
    X(gtk_widget_set_can_focus) \
    X(gtk_widget_set_size_request) \
    X(gtk_widget_show_all) \
    X(gtk_widget_translate_coordinates) \
    X(gtk_window_new) \
    X(gtk_window_set_resizable) \
    X(gtk_window_set_title)

// The list above is expanded twice, once for the members and once to look them up, so a GTK or GDK
// function used in this code has to be added there.
struct GtkCalls {
    KESTO_GTK_CALLS(KESTO_LIBRARY_CALL)
    bool find(void* library)
    {
        KESTO_GTK_CALLS(KESTO_FIND_LIBRARY_CALL)
        return true;
    }
};

// Null when the library can't be had; displayAvailable tests for that before anything else uses
// the table.
const GtkCalls* loadGtk()
{
    return openedLibrary<GtkCalls>("libgtk-3.so.0");
}

// Only where a window was opened (so the toolkit was loaded).
const GtkCalls& gtk()
{
    // Dereferenced without a test: callers first make sure that window, area or im is set, and
    // open sets those after displayAvailable has returned true.
    return *loadGtk();
}

// Points of drag per wheel notch, and how long the wheel's finger stays down after the
// last step (so quick steps make one drag, as a finger would).
constexpr double wheelStep = 40;
constexpr double wheelRelease = 0.12;

} // namespace

// The state of one window. Signal handlers and the display link hold a raw pointer to it, so the
// link must be stopped and the widgets destroyed before it goes.
struct DesktopHost::Impl {
    // The window owns the area, its child, so destroying the window is enough for both. Both are
    // null while nothing is open.
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    // Held by a reference of its own, not by the window; closeWindow or the destructor gives it
    // back.
    GtkIMContext* im = nullptr;
    std::shared_ptr<DisplayLink> link;
    std::shared_ptr<Image> shown;
    cairo_surface_t* surface = nullptr;
    int frames = 0;
    // Starts true, so before open the host reports itself closed and closeWindow does nothing.
    bool closed = true;
    std::function<void()> back;
    std::function<void(int)> frameHandler;

    // The finger of the mouse, and the window it went down in.
    std::weak_ptr<Window> pressed;
    // Set between a left press and its release. Motion and release are ignored without it, and the
    // wheel is ignored with it.
    bool buttonDown = false;
    // The finger of the wheel.
    std::weak_ptr<Window> wheelWindow;
    // Where the wheel's finger is now: it starts at the mouse pointer and then moves by the wheel
    // steps alone.
    Point wheelPoint;
    TimerId wheelTimer;

    ~Impl()
    {
        if (surface) cairo_surface_destroy(surface);
    }

    // Renders and shows the screen if it differs from what is shown. An equal picture causes no
    // repaint, no count and no call of the handler, so calling this often is harmless to the frame
    // count.
    void frame()
    {
        auto picture = renderScreen();
        if (!picture) return;
        const Image& drawn = *picture;
        // The sizes are compared first, as memcmp reads the new picture's byte count from both
        // buffers.
        if (shown && shown->width() == drawn.width() && shown->height() == drawn.height()
            && std::memcmp(std::as_const(*shown).premultipliedPixels(), drawn.premultipliedPixels(),
                   drawn.byteCount())
                == 0)
            return;
        shown = std::move(picture);
        updateSurface();
        // This only asks for a repaint; GTK later calls onDraw, which paints from the surface. The
        // area is null once the window is closed.
        if (area) gtk().gtk_widget_queue_draw(area);
        ++frames;
        if (frameHandler) frameHandler(frames);
    }

    // The frame is in Cairo's own form already: one copy, as the frame's buffer serves
    // later frames.
    void updateSurface()
    {
        const int width = shown->width(), height = shown->height();
        // The surface is kept from frame to frame and made anew when the picture's size changes.
        if (!surface || cairo_image_surface_get_width(surface) != width
            || cairo_image_surface_get_height(surface) != height) {
            if (surface) cairo_surface_destroy(surface);
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        }
        // Cairo requires a flush before its pixels are written directly, and mark_dirty afterwards
        // so that it drops anything cached from the old ones.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto* in = reinterpret_cast<const unsigned char*>(std::as_const(*shown).premultipliedPixels());
        // Copied row by row because the two strides may differ; a row of the picture has to fit in
        // Cairo's stride.
        for (int y = 0; y < height; ++y)
            std::memcpy(data + std::size_t(y) * stride, in + shown->stride() * y, shown->stride());
        cairo_surface_mark_dirty(surface);
    }

    void draw(cairo_t* cr)
    {
        // Black goes down first, so the window is black before the first frame and wherever the
        // picture doesn't reach.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        if (!surface || !shown) return;
        const double scale = shown->scale() > 0 ? shown->scale() : 1;
        // From picture pixels to window points: at scale 2, a picture 750 pixels wide covers 375
        // points. This has to come before the source is set, since Cairo fixes a pattern to the
        // coordinates in force at that moment.
        cairo_scale(cr, 1 / scale, 1 / scale);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }

    // The window under the press gets the whole gesture, even when the pointer leaves it. The
    // point is in screen coordinates and is converted for the target at each step.
    void touch(TouchPhase phase, Point point)
    {
        if (phase == TouchPhase::Began) {
            // A wheel drag still in progress is ended first, so its finger and the mouse's are not
            // down together.
            endWheel();
            pressed = windowAtScreenPoint(point);
        }
        // Only a weak pointer is kept between events: if the window has gone, the rest of the
        // gesture is dropped. The locked pointer keeps it alive while it handles this touch.
        auto target = pressed.lock();
        if (!target) return;
        target->sendTouch(phase, screenPointInWindow(*target, point), 0);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) pressed.reset();
        // Drawn at once, without waiting for the display link.
        frame();
    }

    // Turns wheel steps into a one-finger drag. The first step sends Began at the pointer, and
    // each step sends Moved. Steps that follow before the release go to the same window, wherever
    // the pointer is.
    void wheel(Point point, double dy)
    {
        if (buttonDown) return;
        auto target = wheelWindow.lock();
        if (!target) {
            target = windowAtScreenPoint(point);
            if (!target) return;
            wheelWindow = target;
            wheelPoint = point;
            target->sendTouch(TouchPhase::Began, screenPointInWindow(*target, wheelPoint), 0);
        }
        // Scrolling down moves the finger up, as a hand pushing the content would: dy of 1 takes
        // 40 from y, dy of -0.5 adds 20.
        wheelPoint.y -= dy * wheelStep;
        target->sendTouch(TouchPhase::Moved, screenPointInWindow(*target, wheelPoint), 0);
        // Each step puts the release off again, so the drag ends 0.12 after the last one.
        RunLoop::main().cancel(wheelTimer);
        // The timer holds a bare this; closeWindow and the host's destructor call endWheel, which
        // cancels it.
        wheelTimer = RunLoop::main().postDelayed(wheelRelease, [this] { endWheel(); });
    }

    // Lifts the wheel's finger, if it is down. With no drag in progress wheelWindow is empty and
    // no touch is sent, so callers needn't check.
    void endWheel()
    {
        RunLoop::main().cancel(wheelTimer);
        wheelTimer = {};
        if (auto target = wheelWindow.lock())
            target->sendTouch(TouchPhase::Ended, screenPointInWindow(*target, wheelPoint), 0);
        wheelWindow.reset();
    }

    // Committed text takes the place of the composition that led to it.
    static void typeText(const char* text) { passWindowText(text); }

    // The input method's composition shows in the text as its marked part.
    static void composeText(const char* text)
    {
        // A first responder that is neither a TextField nor a TextView gets nothing of the
        // composition.
        auto responder = Responder::currentFirstResponder();
        if (auto field = std::dynamic_pointer_cast<TextField>(responder)) {
            // A number pad has no input method to compose with.
            if (field->keyboardType() != KeyboardType::NumberPad) field->setMarkedText(text);
        }
        else if (auto view = std::dynamic_pointer_cast<TextView>(responder))
            view->setMarkedText(text);
    }

    // True means the key was used; false leaves it to GTK.
    bool key(GdkEventKey* event)
    {
        // The input method sees the key before anything else. What it makes of the key comes back
        // through onCommit and onPreeditChanged, so a key it takes must not be typed here as well.
        if (im && gtk().gtk_im_context_filter_keypress(im, event)) return true;
        switch (event->keyval) {
        case GDK_KEY_Escape:
            passWindowKey(WindowKey::Escape, back);
            break;
        case GDK_KEY_BackSpace:
            passWindowKey(WindowKey::Backspace, back);
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            passWindowKey(WindowKey::Return, back);
            break;
        default: {
            const gunichar c = gtk().gdk_keyval_to_unicode(event->keyval);
            // Keys without a character, such as F1, give 0 and are turned away here, as are
            // control characters and combinations with Control or Alt.
            if (c < 0x20 || (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return false;
            // g_unichar_to_utf8 writes no terminator. It writes at most 6 bytes, so the zeroed
            // array of 8 still ends the string.
            char utf8[8] = {};
            g_unichar_to_utf8(c, utf8);
            typeText(utf8);
        }
        }
        frame();
        return true;
    }

    // Takes the window down and ends the application. A second call returns at once.
    void closeWindow()
    {
        if (closed) return;
        // Set before the rest, so that a call arriving during the teardown finds the window
        // closed; this is also what lets run finish.
        closed = true;
        if (link) link->stop();
        endWheel();
        if (im) {
            // The input method lets go of the GDK window before that window is destroyed.
            gtk().gtk_im_context_set_client_window(im, nullptr);
            g_object_unref(im);
            im = nullptr;
        }
        if (window) {
            // The members are cleared before the destroy, so code that runs during it sees no
            // window or area.
            GtkWidget* w = window;
            window = nullptr;
            area = nullptr;
            gtk().gtk_widget_destroy(w);
        }
        Application::sharedApplication().terminate();
    }
};

namespace {

// TRUE tells GTK that the drawing is done.
gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
    static_cast<DesktopHost::Impl*>(data)->draw(cr);
    return TRUE;
}

// Serves both press and release. Double and triple click events match neither branch: GDK sends
// them in addition to the plain presses, so each click still makes one touch.
gboolean onButton(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    auto* impl = static_cast<DesktopHost::Impl*>(data);
    // Other buttons are left to GTK.
    if (event->button != 1) return FALSE;
    if (event->type == GDK_BUTTON_PRESS) {
        gtk().gtk_widget_grab_focus(widget);
        impl->buttonDown = true;
        // The area has the size of the screen, so positions in it serve as screen points.
        impl->touch(TouchPhase::Began, {event->x, event->y});
    } else if (event->type == GDK_BUTTON_RELEASE && impl->buttonDown) {
        impl->buttonDown = false;
        impl->touch(TouchPhase::Ended, {event->x, event->y});
    }
    return TRUE;
}

gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    auto* impl = static_cast<DesktopHost::Impl*>(data);
    if (impl->buttonDown) impl->touch(TouchPhase::Moved, {event->x, event->y});
    return TRUE;
}

// Plain wheels report a direction, worth one step each; smooth devices report a delta, which may
// be a fraction. Sideways directions are declined, and a smooth event with no vertical part sends
// no touch.
gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    auto* impl = static_cast<DesktopHost::Impl*>(data);
    double dy = 0;
    switch (event->direction) {
    case GDK_SCROLL_UP:
        dy = -1;
        break;
    case GDK_SCROLL_DOWN:
        dy = 1;
        break;
    case GDK_SCROLL_SMOOTH:
        dy = event->delta_y;
        break;
    default:
        return FALSE;
    }
    if (dy != 0) impl->wheel({event->x, event->y}, dy);
    return TRUE;
}

gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    return static_cast<DesktopHost::Impl*>(data)->key(event);
}

// Input methods are shown releases too, as some act on them. Nothing else here uses a release.
gboolean onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* impl = static_cast<DesktopHost::Impl*>(data);
    return impl->im && gtk().gtk_im_context_filter_keypress(impl->im, event);
}

void onCommit(GtkIMContext*, const char* text, gpointer data)
{
    DesktopHost::Impl::typeText(text);
    static_cast<DesktopHost::Impl*>(data)->frame();
}

void onPreeditChanged(GtkIMContext* context, gpointer data)
{
    gchar* text = nullptr;
    // GTK allocates the string and the caller frees it. The nulls decline the attributes and the
    // cursor position.
    gtk().gtk_im_context_get_preedit_string(context, &text, nullptr, nullptr);
    // An empty string is passed on as well, so that a composition that has ended leaves no marked
    // text behind.
    DesktopHost::Impl::composeText(text ? text : "");
    g_free(text);
    static_cast<DesktopHost::Impl*>(data)->frame();
}

// The area has a GDK window only once it is realized, so the input method can't be given one
// earlier.
void onRealize(GtkWidget* widget, gpointer data)
{
    auto* impl = static_cast<DesktopHost::Impl*>(data);
    if (impl->im) gtk().gtk_im_context_set_client_window(impl->im, gtk().gtk_widget_get_window(widget));
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    static_cast<DesktopHost::Impl*>(data)->closeWindow();
    return TRUE; // closeWindow destroyed it
}

} // namespace

DesktopHost::DesktopHost()
    : impl_(std::make_unique<Impl>())
{
}

// Takes down what closeWindow would, but without terminating the application. After closeWindow im
// and window are null, so nothing is released twice. The body runs while impl_ still exists, which
// the handlers need until the window is destroyed.
DesktopHost::~DesktopHost()
{
    if (impl_->link) impl_->link->stop();
    impl_->endWheel();
    if (impl_->im) {
        gtk().gtk_im_context_set_client_window(impl_->im, nullptr);
        g_object_unref(impl_->im);
    }
    if (impl_->window) gtk().gtk_widget_destroy(impl_->window);
}

namespace {

// Read when GTK starts: whether it takes the core pointer events (no XInput 2).
bool& coreDeviceEvents()
{
    static bool core = false;
    return core;
}

} // namespace

// A pointer event of the kind at a point of the window, from the display's pointer.
static GdkEvent* pointerEvent(GdkEventType type, GdkWindow* window, Point point)
{
    GdkEvent* event = gtk().gdk_event_new(type);
    // gdk_event_free drops a reference to the window, so the event must be given one of its own.
    event->any.window = static_cast<GdkWindow*>(g_object_ref(window));
    event->any.send_event = TRUE;
    // GdkEvent is a union and each kind keeps time and position in its own struct, hence the
    // branches.
    if (type == GDK_SCROLL) {
        event->scroll.time = GDK_CURRENT_TIME;
        event->scroll.x = point.x;
        event->scroll.y = point.y;
    } else if (type == GDK_MOTION_NOTIFY) {
        event->motion.time = GDK_CURRENT_TIME;
        event->motion.x = point.x;
        event->motion.y = point.y;
    } else {
        event->button.time = GDK_CURRENT_TIME;
        event->button.x = point.x;
        event->button.y = point.y;
    }
    // GTK expects input events to name a device. The caller fills in button, state or delta, and
    // frees the event.
    gtk().gdk_event_set_device(
        event, gtk().gdk_seat_get_pointer(gtk().gdk_display_get_default_seat(gtk().gdk_window_get_display(window))));
    return event;
}

// Worked out on the first call and kept for the life of the process: a display that appears later
// isn't noticed.
bool DesktopHost::displayAvailable()
{
    static const bool available = [] {
        const char* core = std::getenv("GDK_CORE_DEVICE_EVENTS");
        coreDeviceEvents() = core && *core;
        const GtkCalls* calls = loadGtk();
        // Unlike gtk_init, gtk_init_check returns false when there is no display instead of ending
        // the program.
        return calls && calls->gtk_init_check(nullptr, nullptr);
    }();
    return available;
}

bool DesktopHost::open(const std::string& title)
{
    assertMainThread();
    // With a window already open this succeeds and changes nothing, the title included.
    if (impl_->window) return true;
    if (!displayAvailable()) return false;
    // GTK gets its events through GLib's main context, and run turns the platform's RunLoop, not
    // gtk_main.
    driveGlibMainContext();
    Impl* impl = impl_.get();
    const Rect bounds = screenBounds();
    impl->window = gtk().gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk().gtk_window_set_title(reinterpret_cast<GtkWindow*>(impl->window), title.c_str());
    gtk().gtk_window_set_resizable(reinterpret_cast<GtkWindow*>(impl->window), FALSE);
    impl->area = gtk().gtk_drawing_area_new();
    // With resizing off, this request sets the size of the window's content.
    gtk().gtk_widget_set_size_request(impl->area, int(bounds.size.width), int(bounds.size.height));
    gtk().gtk_widget_set_can_focus(impl->area, TRUE);
    // A drawing area gets no input events unless asked for. Motion is asked for only while the
    // left button is held.
    gtk().gtk_widget_add_events(impl->area,
        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK | GDK_SCROLL_MASK
            | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    gtk().gtk_container_add(reinterpret_cast<GtkContainer*>(impl->window), impl->area);
    impl->im = gtk().gtk_im_multicontext_new();
    // The handlers are connected before the window is shown: showing realizes the area, and
    // onRealize would otherwise miss its signal.
    g_signal_connect(impl->im, "commit", G_CALLBACK(onCommit), impl);
    g_signal_connect(impl->im, "preedit-changed", G_CALLBACK(onPreeditChanged), impl);
    g_signal_connect(impl->area, "realize", G_CALLBACK(onRealize), impl);
    g_signal_connect(impl->area, "draw", G_CALLBACK(onDraw), impl);
    g_signal_connect(impl->area, "button-press-event", G_CALLBACK(onButton), impl);
    g_signal_connect(impl->area, "button-release-event", G_CALLBACK(onButton), impl);
    g_signal_connect(impl->area, "motion-notify-event", G_CALLBACK(onMotion), impl);
    g_signal_connect(impl->area, "scroll-event", G_CALLBACK(onScroll), impl);
    g_signal_connect(impl->area, "key-press-event", G_CALLBACK(onKey), impl);
    g_signal_connect(impl->area, "key-release-event", G_CALLBACK(onKeyRelease), impl);
    g_signal_connect(impl->window, "delete-event", G_CALLBACK(onDelete), impl);
    impl->closed = false;
    gtk().gtk_widget_show_all(impl->window);
    // Key events go to the focused widget, so without this the area would have to be clicked
    // first.
    gtk().gtk_widget_grab_focus(impl->area);
    // The link captures the bare Impl pointer; closeWindow and the destructor both stop it.
    impl->link = DisplayLink::make([impl](DisplayLink&) { impl->frame(); });
    impl->link->start();
    // The first picture is made here, so it doesn't wait for the link.
    impl->frame();
    return true;
}

bool DesktopHost::isOpen() const
{
    return !impl_->closed;
}

void DesktopHost::run()
{
    // The loop ends on the closed flag, set by closeWindow; 1e9 is there as a limit too large to
    // matter.
    RunLoop::main().runUntil([this] { return impl_->closed; }, 1e9);
}

void DesktopHost::close()
{
    impl_->closeWindow();
}

void DesktopHost::setBackHandler(std::function<void()> handler)
{
    // Kept for the Escape, Backspace and Return keys: key hands it to passWindowKey with each of
    // them.
    impl_->back = std::move(handler);
}

// Called from frame after the count has gone up, so the first changed picture reports 1.
void DesktopHost::setFrameHandler(std::function<void(int)> handler)
{
    impl_->frameHandler = std::move(handler);
}

int DesktopHost::framesShown() const
{
    return impl_->frames;
}

// True means that the events were sent, not that they have been handled; the run loop has yet to
// deliver them.
bool DesktopHost::simulateClick(Point point)
{
    if (!impl_->area) return false;
    // The area's window lives inside the toplevel's native one: the window system sees
    // only the toplevel.
    GdkWindow* window = gtk().gtk_widget_get_window(impl_->window);
    int x = 0, y = 0;
    if (!window
        || !gtk().gtk_widget_translate_coordinates(impl_->area, impl_->window, int(point.x), int(point.y), &x, &y))
        return false;
    // This way goes through the window system and so needs the toplevel's coordinates, x and y.
    // The other way addresses the area's own window and uses the point as it is.
    if (coreDeviceEvents())
        return gtk().gdk_test_simulate_button(window, x, y, 1, GdkModifierType(0), GDK_BUTTON_PRESS)
            && gtk().gdk_test_simulate_button(window, x, y, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
    // With XInput 2 GTK ignores the core events the helpers send: the events go into
    // GDK's queue instead, as the window system's would.
    GdkWindow* area = gtk().gtk_widget_get_window(impl_->area);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = pointerEvent(type, area, point);
        event->button.button = 1;
        // The state tells which buttons were down just before the event: none for the press, the
        // left one for the release.
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        // GDK queues a copy, so this one is freed here.
        gtk().gdk_display_put_event(gtk().gdk_window_get_display(area), event);
        gtk().gdk_event_free(event);
    }
    return true;
}

// Takes GDK key names, such as "Escape" or "a"; an unknown name gives GDK_KEY_VoidSymbol and
// false. The events go to the toplevel, which passes keys to its focused widget.
bool DesktopHost::simulateKey(const std::string& name)
{
    if (!impl_->window) return false;
    GdkWindow* window = gtk().gtk_widget_get_window(impl_->window);
    const guint keyval = gtk().gdk_keyval_from_name(name.c_str());
    if (!window || keyval == GDK_KEY_VoidSymbol) return false;
    GdkDisplay* display = gtk().gdk_window_get_display(window);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gtk().gdk_event_new(type);
        event->key.window = static_cast<GdkWindow*>(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        gtk().gdk_event_set_device(event, gtk().gdk_seat_get_keyboard(gtk().gdk_display_get_default_seat(display)));
        gtk().gdk_display_put_event(display, event);
        gtk().gdk_event_free(event);
    }
    return true;
}

bool DesktopHost::simulateDrag(Point from, Point to, int steps)
{
    // At least one step is needed, as steps divides below.
    if (!impl_->area || steps < 1) return false;
    GdkWindow* area = gtk().gtk_widget_get_window(impl_->area);
    if (!area) return false;
    GdkDisplay* display = gtk().gdk_window_get_display(area);
    GdkEvent* press = pointerEvent(GDK_BUTTON_PRESS, area, from);
    press->button.button = 1;
    gtk().gdk_display_put_event(display, press);
    gtk().gdk_event_free(press);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1 / steps to 1, so the last motion is at the end point: 4 steps from x 0 to
        // 100 give 25, 50, 75 and 100.
        const double t = double(i) / steps;
        GdkEvent* motion = pointerEvent(
            GDK_MOTION_NOTIFY, area, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        motion->motion.state = GDK_BUTTON1_MASK;
        gtk().gdk_display_put_event(display, motion);
        gtk().gdk_event_free(motion);
    }
    GdkEvent* release = pointerEvent(GDK_BUTTON_RELEASE, area, to);
    release->button.button = 1;
    release->button.state = GDK_BUTTON1_MASK;
    gtk().gdk_display_put_event(display, release);
    gtk().gdk_event_free(release);
    return true;
}

bool DesktopHost::simulateScroll(Point point, double dy)
{
    if (!impl_->area) return false;
    GdkWindow* window = gtk().gtk_widget_get_window(impl_->area);
    if (!window) return false;
    GdkEvent* event = pointerEvent(GDK_SCROLL, window, point);
    // Sent as a smooth scroll so that onScroll reads delta_y and dy may be a fraction.
    event->scroll.direction = GDK_SCROLL_SMOOTH;
    event->scroll.delta_y = dy;
    // Dispatched directly rather than queued, so the wheel step has been handled when this
    // returns. The lift of the finger still waits for the timer.
    gtk().gtk_main_do_event(event);
    gtk().gdk_event_free(event);
    return true;
}

// The size GTK gave the area, without any window frame; an empty Size when no window is open.
Size DesktopHost::windowSize() const
{
    if (!impl_->area) return {};
    return {double(gtk().gtk_widget_get_allocated_width(impl_->area)),
        double(gtk().gtk_widget_get_allocated_height(impl_->area))};
}

} // namespace platform
