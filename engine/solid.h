// Filled faces, back faces removed by their stored normals, painted in list order.
#pragma once

int DrawSolidOrtho();
int DrawSolidPerspective();
