#pragma once
// The run of checker-gallery [--output FILE] PATH...: the validator's finding and picture of every
// task file named, and of every *.in file in the folders named and all their folders, on one HTML
// page (gallery.html unless FILE is given), with the full pictures in the folder beside it.

// The whole run; its exit statuses are those of gallery_exit_status.h.
[[noreturn]] void RunGallery();
