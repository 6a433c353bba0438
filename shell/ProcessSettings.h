#pragma once
// Settings of the whole process, made before the application object exists:
// they decide how Qt sets itself up, so they cannot be changed later.

// Serves every thread from one heap, scales by whole numbers on high-DPI
// screens, and starts the sound system on the audio worker.
void PrepareProcess();
