// The bare side of the cold-start benchmark: a program that starts, makes one loopback GET
// with libcurl and writes one 375x667 PNG with Cairo, holding the reply's size as text.
#include <cairo.h>
#include <curl/curl.h>

#include <cstdio>
#include <string>

namespace {

std::size_t keep(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cold_start_bare URL OUT.png\n");
        return 2;
    }
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, argv[1]);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) return 1;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 375, 667);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.22, 0.33);
    cairo_rectangle(cr, 0, 618, 375, 49);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 40);
    cairo_set_font_size(cr, 16);
    cairo_show_text(cr, std::to_string(body.size()).c_str());
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? 0 : 1;
}
