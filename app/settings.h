// The preferences in "Bemaze.ini": read once at start, written at close when they changed.
#pragma once

void ReadSettings();
void WriteSettings();
