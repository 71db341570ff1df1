// checker-gallery [--output FILE] PATH...: the findings and pictures of a whole test set on one
// page.

#include "gallery/gallery_run.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, RunGallery);
}
