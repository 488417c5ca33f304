#include "platform/panel.h"

#include <cstring>

#include "platform/display.h"
#include "platform/gl.h"
#include "platform/text.h"

struct DisplayPanel DisplayPanel = {0, 0};

namespace {

// The client area ResizeViewport was last given.
struct Client {
    int32_t width;
    int32_t height;
} client = {0, 0};

constexpr float PanelRuleGrey = 0.3f;

// A pixel's centre in the panel's own viewport, as a point with identity
// matrices: GL then puts the raster position in that pixel exactly.
// fromTop counts down from the panel's top edge: 1 is its top row.
float PanelX(int32_t x) {
    return static_cast<float>(2.0 * (x + 0.5) / client.width - 1.0);
}
float PanelY(int32_t fromTop) {
    const int32_t height = PanelHeight();
    return static_cast<float>(2.0 * (height - fromTop + 0.5) / height - 1.0);
}

// The glyph lists hold the codes 32 to 127 only: an ellipsis (UTF-8's
// E2 80 A6), which a line cut at the left starts with, is drawn as three
// dots. One cell, cut to what a printed line holds.
const char* InGlyphs(const char* cell, int length) {
    static char glyphs[256];
    static const char ellipsis[] = "\xE2\x80\xA6";
    size_t out = 0;
    for (int i = 0; i < length && out + 3 < sizeof glyphs;) {
        if (i + 2 < length && std::strncmp(cell + i, ellipsis, 3) == 0) {
            std::memcpy(glyphs + out, "...", 3);
            out += 3;
            i += 3;
        } else {
            glyphs[out++] = cell[i++];
        }
    }
    glyphs[out] = '\0';
    return glyphs;
}

} // namespace

void ResetPanelState() {
    DisplayPanel = {0, 0};
    client = {0, 0};
}

int32_t PanelHeight() {
    if (DisplayPanel.lines <= 0) {
        return 0;
    }
    return PanelFirstBaseline + (DisplayPanel.lines - 1) * PanelLinePitch + PanelBottomRoom;
}

PictureArea PlacePicture(int32_t width, int32_t height) {
    client = {width, height};
    const bool wholeScreen = DisplayWindow.fullscreen && DisplayPanel.inUse == 0;
    const int32_t panel = wholeScreen ? 0 : PanelHeight();
    PictureArea picture = {0, 0, width, height,
                           static_cast<double>(width) / static_cast<double>(height)};
    if (panel == 0) {
        return picture;
    }
    // A client area no taller than the panel still gets a picture row.
    picture.y = panel < height ? panel : height - 1;
    picture.height = height - picture.y;
    if (DisplayWindow.fullscreen) {
        // The display mode's aspect, in the width that the rows left give it.
        picture.width = static_cast<int32_t>(static_cast<int64_t>(width) * picture.height / height);
        picture.x = (width - picture.width) / 2;
    } else {
        picture.aspect = static_cast<double>(width) / static_cast<double>(picture.height);
    }
    return picture;
}

void UsePanel(bool inUse) {
    const int32_t now = inUse ? 1 : 0;
    if (DisplayPanel.lines == 0 || DisplayPanel.inUse == now) {
        return;
    }
    DisplayPanel.inUse = now;
    if (DisplayWindow.fullscreen) {
        ResizeViewport(client.width, client.height);
    }
}

void BeginPanel() {
    glViewport(0, 0, client.width, PanelHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A dim rule along the panel's top row, where the picture ends.
    glColor3f(PanelRuleGrey, PanelRuleGrey, PanelRuleGrey);
    glBegin(GL_LINES);
    glVertex2f(-1.0f, PanelY(1));
    glVertex2f(1.0f, PanelY(1));
    glEnd();
}

void DrawPanelLine(int32_t row, float red, float green, float blue, const char* text) {
    if (row < 0 || row >= DisplayPanel.lines || client.width <= 0) {
        return;
    }
    const int32_t baseline = PanelFirstBaseline + row * PanelLinePitch;
    glColor3f(red, green, blue);
    const char* cell = text;
    for (int32_t stop = 0; stop < PanelStopCount; ++stop) {
        const char* end = std::strchr(cell, '\t');
        const int length = static_cast<int>(end != nullptr ? end - cell : std::strlen(cell));
        if (length > 0) {
            // The colour is the raster colour from here on.
            glRasterPos2f(PanelX(PanelLeftMargin + PanelStops[stop]), PanelY(baseline));
            PrintText("%s", InGlyphs(cell, length));
        }
        if (end == nullptr) {
            return;
        }
        cell = end + 1;
    }
}

void EndPanel() {
    ResizeViewport(client.width, client.height);
}
