// Where a message box puts its icon, text and buttons, in pixels of its client area, and how
// large it is: sized to its text, centred on the screen.
#pragma once

#include <string>
#include <vector>

#include "user/dialogs/dialog_records.h"

namespace win::core {

struct MessageBoxButton {
  UINT id;
  LPCSTR text;
};

struct MessageBoxPlan {
  std::vector<MessageBoxButton> buttons;
  std::size_t defaultButton = 0;
  bool hasCancel = false;
  LPCSTR icon = nullptr;  // an IDI_* picture, or none
  POINT iconAt{};
};

// The buttons, the default one and the icon that the flags ask for.
MessageBoxPlan PlanMessageBox(UINT flags);
// The dialog: the text in a static control, the buttons as push buttons (the default one
// BS_DEFPUSHBUTTON); fills in plan.iconAt.
DialogLayout LayOutMessageBox(const std::string& text, const std::string& caption,
                              MessageBoxPlan& plan);

}  // namespace win::core
