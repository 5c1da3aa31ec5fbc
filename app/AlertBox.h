// Alerts of the log (LogAlert) as message boxes, once the application exists.
#pragma once

#include <string>

// A message box with no owner, no icon and one OK button, titled with the
// caption; returns when the user has dismissed it.
void ShowAlertBox(const std::string& caption, const std::string& text);

// Makes LogAlert show its texts with ShowAlertBox.
void InstallAlertBox();
