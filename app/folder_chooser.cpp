/*
 * Runs a modal dialog that ends with a folder path or null. One ChooserWidgets record, handed to
 * each callback as its data, ties the field, the list and the buttons together. The field's text
 * decides: the list, "Up" and OK each work out their folder from it through TypedFolder, so they
 * agree on what a relative text means. Hiding the window ends the wait, and only OK sets chosen
 * first.
 */
#include "app/folder_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "output/file_text.h"

namespace {

namespace fs = std::filesystem;

// The answer given back: FLTK's chooser also owns the text it returns.
std::string answer;

struct ChooserWidgets {
  Fl_Double_Window* window = nullptr;
  Fl_Input* path = nullptr;
  Fl_Hold_Browser* folders = nullptr;
  Fl_Box* message = nullptr;
  bool chosen = false;
};

// The typed text as a folder: absolute, without trailing "/" but for the root.
std::string TypedFolder(const std::string& typed) {
  std::string folder = typed;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Empty text stays empty, so OK refuses it instead of taking the current folder. With /srv as
  // current folder, "jobs/" gives "/srv/jobs".
  if (folder.empty() || folder.front() == '/') return folder;
  std::error_code failed;
  const fs::path absolute = fs::absolute(folder, failed);
  return failed ? folder : absolute.string();
}

bool IsFolder(const std::string& path) {
  std::error_code failed;
  return !path.empty() && fs::is_directory(path, failed);
}

// The list follows the field; the field is never changed by the list's
// refresh, only by a double click or "Up".
void ShowFoldersOf(ChooserWidgets& c) {
  c.folders->clear();
  for (const std::string& name : FoldersIn(TypedFolder(c.path->value())))
    c.folders->add(name.c_str());
}

void SetPath(ChooserWidgets& c, const std::string& path) {
  c.path->value(path.c_str());
  // Setting the field's value from code runs no callback, so the old refusal is cleared and the
  // list refilled here.
  c.message->label(nullptr);
  ShowFoldersOf(c);
}

void OnPathTyped(Fl_Widget*, void* data) {
  auto& c = *static_cast<ChooserWidgets*>(data);
  c.message->label(nullptr);
  ShowFoldersOf(c);
}

void OnFolderClicked(Fl_Widget*, void* data) {
  auto& c = *static_cast<ChooserWidgets*>(data);
  const int line = c.folders->value();
  // Browser lines count from 1, and 0 means none is selected; event_clicks is 0 for a single
  // click.
  if (line < 1 || !Fl::event_clicks()) return;
  const std::string folder = TypedFolder(c.path->value());
  // The new path is built as a string of its own before SetPath clears the list that owns the
  // line's text. The root gets no second slash: "/" and "srv" give "/srv".
  SetPath(c, (folder == "/" ? folder : folder + "/") + c.folders->text(line));
}

void OnUp(Fl_Widget*, void* data) {
  auto& c = *static_cast<ChooserWidgets*>(data);
  const fs::path folder = TypedFolder(c.path->value());
  // The root is its own parent, so "Up" stays there; an empty field has no parent and nothing
  // happens.
  if (folder.has_parent_path()) SetPath(c, folder.parent_path().string());
}

void OnOk(Fl_Widget*, void* data) {
  auto& c = *static_cast<ChooserWidgets*>(data);
  const std::string folder = TypedFolder(c.path->value());
  if (!IsFolder(folder)) {
    // The formatted text dies with this statement, so the label must copy it.
    c.message->copy_label(FormatText("No folder '%s'", folder.c_str()).c_str());
    return;
  }
  answer = folder;
  c.chosen = true;
  c.window->hide();
}

void OnCancel(Fl_Widget*, void* data) { static_cast<ChooserWidgets*>(data)->window->hide(); }

std::string CurrentFolder() {
  std::error_code failed;
  const fs::path folder = fs::current_path(failed);
  return failed ? std::string("/") : folder.string();
}

}  // namespace

std::vector<std::string> FoldersIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code failed;
  fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied, failed);
  if (failed) return names;
  for (const fs::directory_entry& entry : entries) {
    std::error_code ignored;
    // Follows symbolic links, so a link to a folder is listed too; an entry that can't be examined
    // is left out.
    if (entry.is_directory(ignored)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

char* ChooseFolder(const char* message, const char* folder, int) {
  ChooserWidgets c;
  // Widgets created before end() become the window's children, and it deletes them when it goes
  // out of scope.
  Fl_Double_Window window(480, 360, message);
  c.window = &window;
  c.path = new Fl_Input(70, 10, 400, 25, "Folder");
  c.path->when(FL_WHEN_CHANGED);
  c.path->callback(OnPathTyped, &c);
  c.path->tooltip("The folder to write to, as typed or chosen below");
  auto* up = new Fl_Button(10, 45, 60, 25, "Up");
  up->callback(OnUp, &c);
  up->tooltip("The folder that holds this one");
  c.folders = new Fl_Hold_Browser(80, 45, 390, 230);
  c.folders->callback(OnFolderClicked, &c);
  // A double click's second release leaves the selection as it was; without ALWAYS it would not be
  // reported.
  c.folders->when(FL_WHEN_RELEASE_ALWAYS);
  c.folders->tooltip("The folders inside it: a double click enters one");
  c.message = new Fl_Box(10, 285, 460, 25);
  c.message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  c.message->labelcolor(FL_DARK_RED);
  auto* cancel = new Fl_Button(290, 325, 85, 25, "Cancel");
  cancel->callback(OnCancel, &c);
  cancel->shortcut(FL_Escape);
  auto* ok = new Fl_Return_Button(385, 325, 85, 25, "OK");
  ok->callback(OnOk, &c);
  window.end();
  window.callback(OnCancel, &c);
  window.set_modal();
  SetPath(c, folder != nullptr && folder[0] != '\0' ? folder : CurrentFolder());
  c.path->position(c.path->size(), 0);
  window.show();
  // The keys go to the field at once, wherever the focus was before.
  c.path->take_focus();
  while (window.shown()) Fl::wait();
  return c.chosen ? &answer[0] : nullptr;
}
