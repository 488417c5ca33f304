// Wire frames: the current model's polylines as 2D line segments.
#pragma once

int DrawWirePerspective();
int DrawWireOrtho();
