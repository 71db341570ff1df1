#pragma once
// The operation slots that opening by name installs: the open itself, the refill of an input
// buffer, and giving the handle back.

#include "textio/text_file.h"

void OpenByName(TextFile& file);
void RefillBuffer(TextFile& file);
void ReleaseHandle(TextFile& file);
