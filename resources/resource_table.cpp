// Everything the program loads by name: the string table, menu, accelerators, dialogs and the
// embedded picture files (bitmaps by file stem, the icon and the cursor).
#include "resources/resources.h"
#include "resources/string_table.h"

// embedded_binaries.inc (written by CMake) lists BEMAZE_BINARY(kind, name, symbol) for every
// embedded file.
#define BEMAZE_BINARY(kind, name, symbol) \
  extern const unsigned char symbol[];    \
  extern const unsigned long symbol##_size;
#include "embedded_binaries.inc"
#undef BEMAZE_BINARY

namespace {

using enum win::res::BinaryKind;

const win::res::BinaryResource kBinaries[] = {
#define BEMAZE_BINARY(kind, name, symbol) {kind, name, symbol, symbol##_size},
#include "embedded_binaries.inc"
#undef BEMAZE_BINARY
    // The banner has always been in the table twice; loading by name finds the first.
    {Bitmap, "ABOUT", bitmap_ABOUT, bitmap_ABOUT_size},
};

}  // namespace

namespace win::res {

const ResourceTable& ProgramResources() {
  static const ResourceTable table = {StringTable(), MenuResources(), AcceleratorResources(),
                                      DialogResources(), kBinaries};
  return table;
}

}  // namespace win::res
