/*
 * Points the replaceable CSV file question at FLTK's own file chooser.
 */
#include "app/csv_chooser.h"

#include <FL/Fl_File_Chooser.H>

FileChooser csvChooser = fl_file_chooser;
