#pragma once
// Settings of the whole process, made before the application object exists:
// they decide how Qt sets itself up, so they cannot be changed later.

// Serves every thread from one heap, scales by whole numbers on high-DPI
// screens and, on X11, sends the window's pixels through the connection.
void PrepareProcess();
