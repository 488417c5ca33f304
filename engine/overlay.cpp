#include "engine/overlay.h"

namespace {

struct OverlayList {
    const Overlay* overlays[OverlayLimit];
    int32_t count;
} OverlayList = {{}, 0};

} // namespace

bool OverlayOn(const Overlay& overlay) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i] == &overlay) {
            return true;
        }
    }
    return false;
}

bool SwitchOnOverlay(const Overlay& overlay) {
    if (OverlayOn(overlay)) {
        return true;
    }
    if (OverlayList.count == OverlayLimit) {
        return false;
    }
    OverlayList.overlays[OverlayList.count++] = &overlay;
    return true;
}

int32_t AnyOverlayOn() {
    return OverlayList.count > 0 ? 1 : 0;
}

void EnterOverlays(const ScreenKind& screen) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->enter != nullptr) {
            OverlayList.overlays[i]->enter(screen);
        }
    }
}

void AfterTurnOverlays(const ScreenKind& screen) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->afterTurn != nullptr) {
            OverlayList.overlays[i]->afterTurn(screen);
        }
    }
}

void DrawOverlays(const ScreenKind& screen) {
    for (int32_t i = 0; i < OverlayList.count; ++i) {
        if (OverlayList.overlays[i]->draw != nullptr) {
            OverlayList.overlays[i]->draw(screen);
        }
    }
}

void ResetOverlayState() {
    OverlayList = {{}, 0};
}
