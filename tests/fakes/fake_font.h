// The font part of the Windows fake: CreateFontA, SelectObject, DeleteObject
// and wglUseFontBitmapsA. Each call goes to the shared call log (handles as
// numbers, the face name as text); the fonts created, which of them are
// still alive and what each device context has selected are kept here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32.h"

struct FakeFont {
    HFONT handle;
    std::vector<double> values; // the thirteen numbers CreateFontA was given, in order
    std::string face;
    bool alive;
};

struct FakeFontState {
    std::vector<FakeFont> fonts;     // every font created, in order
    std::map<HDC, HGDIOBJ> selected; // what each device context has selected
};

// What a device context holds before anything is selected into it: a stock
// font, which is never created or deleted.
HGDIOBJ FakeStockFont();

FakeFontState& FakeFonts();
// No fonts, no selections. Leaves the call log alone.
void ResetFakeFont();
// The fonts created and not yet deleted.
int AliveFontCount();
// The object `hdc` has selected now (the stock font if nothing was selected).
HGDIOBJ SelectedObject(HDC hdc);
